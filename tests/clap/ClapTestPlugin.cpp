/*
 * Wraps one created CLAP plug-in so a test can drive it as a host would, through the plug-in's own
 * function table. The constructor runs init and looks up the params and state extensions once.
 * activate and startProcessing set flags, so the destructor undoes only what succeeded, in the
 * order stop processing, deactivate, destroy. process builds a clap_process_t from a ProcessCall's
 * buffers and a running steady time. State moves through two in-memory streams that can cap the
 * bytes per call or report an error after a set number of bytes.
 */
#include "tests/clap/ClapTestPlugin.h"

#include <algorithm>
#include <cstring>

namespace
{
// The largest size_t serves both as an unlimited per-call cap and as an error point that no stream
// reaches.
constexpr auto never = std::numeric_limits<size_t>::max();

// A host's state stream over memory, moving at most a given number of bytes per call and
// failing once a given number of bytes has passed.
struct MemoryInputStream
{
    MemoryInputStream (const std::vector<uint8_t>& dataIn, size_t maxBytesPerCallIn, size_t bytesBeforeErrorIn)
        : data (dataIn)
        , maxBytesPerCall (maxBytesPerCallIn)
        , bytesBeforeError (bytesBeforeErrorIn)
    {
        // The stream's ctx carries this object, so the captureless read lambda, which converts to
        // a plain function pointer, can find its state.
        stream.ctx = this;
        stream.read = [] (const clap_istream_t* s, void* buffer, uint64_t size) -> int64_t
        {
            auto& self = *static_cast<MemoryInputStream*> (s->ctx);

            // Once the error point is reached, every further read fails with -1, even if data
            // remains.
            if (self.position >= self.bytesBeforeError)
                return -1;

            // Moves the smallest of the request, the per-call cap, the bytes left and the bytes
            // before the error point. For example, 10 bytes with a cap of 4 give reads of 4, 4, 2
            // and then 0, which marks the end. With an error point of 6 instead, a read of 100
            // returns 6 and the next read returns -1.
            const auto count = std::min ({ static_cast<size_t> (size), self.maxBytesPerCall, self.data.size() - self.position,
                                           self.bytesBeforeError - self.position });

            if (count > 0)
                std::memcpy (buffer, self.data.data() + self.position, count);

            self.position += count;
            return static_cast<int64_t> (count);
        };
    }

    // Held by reference, so the vector must outlive the stream; the locals in loadState and
    // loadStateFailingAfter do.
    const std::vector<uint8_t>& data;
    const size_t maxBytesPerCall;
    const size_t bytesBeforeError;
    size_t position = 0;
    clap_istream_t stream;
};

// The writing counterpart collects what the plug-in writes into data, at most maxBytesPerCall per
// call, and fails once bytesBeforeError bytes are stored.
struct MemoryOutputStream
{
    MemoryOutputStream (size_t maxBytesPerCallIn, size_t bytesBeforeErrorIn)
        : maxBytesPerCall (maxBytesPerCallIn)
        , bytesBeforeError (bytesBeforeErrorIn)
    {
        stream.ctx = this;
        stream.write = [] (const clap_ostream_t* s, const void* buffer, uint64_t size) -> int64_t
        {
            auto& self = *static_cast<MemoryOutputStream*> (s->ctx);

            if (self.data.size() >= self.bytesBeforeError)
                return -1;

            // Short writes are possible, so the plug-in has to loop on the returned count. For
            // example, an error point of 5 with 3-byte writes returns 3, then 2, then -1.
            const auto count =
                std::min ({ static_cast<size_t> (size), self.maxBytesPerCall, self.bytesBeforeError - self.data.size() });
            const auto* bytes = static_cast<const uint8_t*> (buffer);
            self.data.insert (self.data.end(), bytes, bytes + count);
            return static_cast<int64_t> (count);
        };
    }

    const size_t maxBytesPerCall;
    const size_t bytesBeforeError;
    std::vector<uint8_t> data;
    clap_ostream_t stream;
};
} // namespace

ClapTestPlugin::ClapTestPlugin (const clap_plugin_t& pluginIn)
    : plugin (pluginIn)
{
    // The extensions are queried whether or not init succeeded and kept even when null. The
    // parameter and state methods therefore need a plug-in that offers those extensions.
    initialised = plugin.init (&plugin);
    params = static_cast<const clap_plugin_params_t*> (getExtension (CLAP_EXT_PARAMS));
    state = static_cast<const clap_plugin_state_t*> (getExtension (CLAP_EXT_STATE));
}

ClapTestPlugin::~ClapTestPlugin()
{
    // CLAP requires processing to stop before deactivation, and deactivation to come before
    // destroy. The flags turn both steps into no-ops when they never started.
    stopProcessing();
    deactivate();
    plugin.destroy (&plugin);
}

const void* ClapTestPlugin::getExtension (const char* id) const { return plugin.get_extension (&plugin, id); }

bool ClapTestPlugin::activate (double sampleRate, uint32_t maxFrames)
{
    // Asks for a minimum frame count of 1 and the test's maximum. The flag records only a
    // successful activation, so deactivate calls the plug-in only after one.
    active = plugin.activate (&plugin, sampleRate, 1, maxFrames);
    return active;
}

void ClapTestPlugin::deactivate()
{
    if (active)
        plugin.deactivate (&plugin);

    active = false;
}

bool ClapTestPlugin::startProcessing()
{
    processing = plugin.start_processing (&plugin);
    return processing;
}

void ClapTestPlugin::stopProcessing()
{
    if (processing)
        plugin.stop_processing (&plugin);

    processing = false;
}

void ClapTestPlugin::reset() { plugin.reset (&plugin); }

clap_process_status ClapTestPlugin::process (const ProcessCall& call)
{
    auto inputChannels = call.input->getPointers();
    auto outputChannels = call.output->getPointers();
    std::array<float*, 2> sidechainChannels {};

    if (call.sidechain != nullptr)
        sidechainChannels = call.sidechain->getPointers();

    // Both slots are set up, but audio_inputs_count decides whether the plug-in sees the second.
    // With withoutChannels the second slot stays zeroed: no data pointers and a channel count of
    // 0.
    clap_audio_buffer_t inputs[2] {};
    inputs[0].data32 = inputChannels.data();
    inputs[0].channel_count = 2;

    if (call.sidechainPort == SidechainPort::connected)
    {
        inputs[1].data32 = sidechainChannels.data();
        inputs[1].channel_count = call.sidechainChannels;
    }

    clap_audio_buffer_t outputs[1] {};
    outputs[0].data32 = outputChannels.data();
    outputs[0].channel_count = 2;

    clap_process_t process {};
    process.steady_time = steadyTime;
    process.frames_count = call.frames;
    process.transport = nullptr;
    process.audio_inputs = inputs;
    process.audio_outputs = outputs;
    // notPassed gives 1 input port; withoutChannels and connected give 2.
    process.audio_inputs_count = call.sidechainPort == SidechainPort::notPassed ? 1 : 2;
    process.audio_outputs_count = 1;
    // Without caller events, the plug-in reads the empty member list and writes into the member
    // sink, so neither pointer is null.
    process.in_events = (call.events != nullptr ? call.events : &noEvents)->get();
    process.out_events = (call.outputEvents != nullptr ? call.outputEvents : &ignoredEvents)->get();

    // Each call is stamped with the frames processed before it: two 256-frame calls see 0 and 256.
    // The count grows even when the plug-in returns an error.
    steadyTime += call.frames;
    return plugin.process (&plugin, &process);
}

uint32_t ClapTestPlugin::getParameterCount() const { return params->count (&plugin); }

clap_param_info_t ClapTestPlugin::getParameterInfo (uint32_t index) const
{
    clap_param_info_t info {};
    // Preset so that an index the plug-in rejects yields CLAP_INVALID_ID; the result of get_info
    // is not checked.
    info.id = CLAP_INVALID_ID;
    params->get_info (&plugin, index, &info);
    return info;
}

clap_id ClapTestPlugin::findParameter (const std::string& name) const
{
    // A linear scan returns the first parameter whose name matches exactly. The count is asked of
    // the plug-in on each pass.
    for (uint32_t index = 0; index < getParameterCount(); ++index)
        if (const auto info = getParameterInfo (index); name == info.name)
            return info.id;

    return CLAP_INVALID_ID;
}

double ClapTestPlugin::getParameterValue (clap_id id) const
{
    // The sentinel stays when get_value writes nothing, so a failed lookup shows as -1e9 rather
    // than a plausible value.
    double value = -1.0e9;
    params->get_value (&plugin, id, &value);
    return value;
}

std::vector<double> ClapTestPlugin::getAllParameterValues() const
{
    std::vector<double> values;

    // One value per parameter, in index order.
    for (uint32_t index = 0; index < getParameterCount(); ++index)
        values.push_back (getParameterValue (getParameterInfo (index).id));

    return values;
}

std::optional<std::string> ClapTestPlugin::valueToText (clap_id id, double value) const
{
    // The buffer is zeroed and CLAP_NAME_SIZE bytes long; its size is passed so the plug-in knows
    // the limit.
    char text[CLAP_NAME_SIZE] {};

    if (! params->value_to_text (&plugin, id, value, text, sizeof (text)))
        return std::nullopt;

    return std::string (text);
}

std::optional<double> ClapTestPlugin::textToValue (clap_id id, const std::string& text) const
{
    double value = 0.0;

    if (! params->text_to_value (&plugin, id, text.c_str(), &value))
        return std::nullopt;

    return value;
}

void ClapTestPlugin::flush (const ClapInputEvents& events, ClapOutputEvents* outputEvents)
{
    params->flush (&plugin, events.get(), (outputEvents != nullptr ? outputEvents : &ignoredEvents)->get());
}

std::optional<std::vector<uint8_t>> ClapTestPlugin::saveState (size_t maxBytesPerCall) const
{
    MemoryOutputStream output (maxBytesPerCall, never);

    // On failure anything already written is discarded; only a complete save returns its bytes.
    if (! state->save (&plugin, &output.stream))
        return std::nullopt;

    return output.data;
}

bool ClapTestPlugin::loadState (const std::vector<uint8_t>& data, size_t maxBytesPerCall) const
{
    MemoryInputStream input (data, maxBytesPerCall, never);
    return state->load (&plugin, &input.stream);
}

bool ClapTestPlugin::loadStateFailingAfter (const std::vector<uint8_t>& data, size_t bytesBeforeError) const
{
    // With no per-call cap, the error point alone decides where reading stops.
    MemoryInputStream input (data, never, bytesBeforeError);
    return state->load (&plugin, &input.stream);
}

bool ClapTestPlugin::saveStateFailingAfter (size_t bytesBeforeError) const
{
    MemoryOutputStream output (never, bytesBeforeError);
    return state->save (&plugin, &output.stream);
}
