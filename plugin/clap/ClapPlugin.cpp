/*
 * Adapts a JUCE processor to the clap_plugin_t callbacks built by makeClapPlugin. activate
 * prepares a work buffer with at most maximumWorkFrames frames. process cuts each host block into
 * chunks of that size, copies the inputs into the work buffer, and renders each chunk in segments
 * split at event times, so each parameter change lands on its own frame. The main output is then
 * copied back. Parameter traffic goes through ClapParameters, and the editor through ClapGui.
 */
#include "plugin/clap/ClapPlugin.h"

#include "plugin/clap/ClapAudioPorts.h"
#include "plugin/clap/ClapDescriptor.h"
#include "plugin/clap/ClapExtensionTables.h"
#include "plugin/clap/ClapStateStreams.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// Blocks longer than this are processed in pieces, so that no host's maximum block size
// makes activate allocate without bound.
constexpr uint32_t maximumWorkFrames = 8192;

// The main input pair, then the sidechain pair.
constexpr int numWorkChannels = 2 * static_cast<int> (ClapAudioPorts::channelsPerPort);

// A mono port feeds both sides; a missing port or channel reads as silence.
const float* findInputChannel (const clap_process_t& process, uint32_t port, uint32_t channel)
{
    if (port >= process.audio_inputs_count || process.audio_inputs == nullptr)
        return nullptr;

    const auto& buffer = process.audio_inputs[port];

    if (buffer.data32 == nullptr || buffer.channel_count == 0)
        return nullptr;

    // A channel past the port's last is clamped to the last, so a mono input fills both channels.
    return buffer.data32[std::min (channel, buffer.channel_count - 1)];
}
} // namespace

// parameters and gui take *processor, so processor has to be initialised before them.
ClapPlugin::ClapPlugin (const clap_host_t& hostIn, std::unique_ptr<qf_AudioProcessor> processorIn)
    : host (hostIn)
    , processor (std::move (processorIn))
    , parameters (*processor, host)
    , gui (*processor, host)
    , plugin (makeClapPlugin())
{
}

ClapPlugin::~ClapPlugin()
{
    // The editor is removed before anything it may use is torn down.
    gui.destroy();

    if (isActive.load())
        deactivate();
}

ClapPlugin& ClapPlugin::from (const clap_plugin_t* clapPlugin) noexcept
{
    // plugin_data was set to this in makeClapPlugin.
    return *static_cast<ClapPlugin*> (clapPlugin->plugin_data);
}

uint32_t ClapPlugin::countAudioPorts (bool isInput) const noexcept { return ClapAudioPorts::count (isInput); }

bool ClapPlugin::getAudioPort (uint32_t index, bool isInput, clap_audio_port_info_t& info) const
{
    return ClapAudioPorts::get (*processor, index, isInput, info);
}

void ClapPlugin::flushParameters (const clap_input_events_t* in, const clap_output_events_t* out)
{
    // Every event from the first is applied, since a flush renders no audio.
    applyInputEvents (in, 0);

    // Inactive, the flush runs on the main thread, where the listeners may hear of it now.
    if (! isActive.load())
        parameters.deliverHostValues();

    parameters.reportChanges (out);
}

// The parameter tree is brought up to date first: it is what the state is written from.
bool ClapPlugin::saveState (const clap_ostream_t& stream)
{
    parameters.deliverHostValues();

    juce::MemoryBlock block;
    processor->getStateInformation (block);
    return ClapStateStreams::writeAll (stream, block);
}

// A block that is cut, garbled or foreign is refused before the processor sees it, so a
// failed load changes nothing.
bool ClapPlugin::loadState (const clap_istream_t& stream)
{
    const auto block = ClapStateStreams::readAll (stream);

    // The state is read and checked in full before it is applied, so a failed load leaves the
    // processor as it was.
    if (! block.has_value() || ! ClapStateStreams::isCompleteStateBlock (*block, processor->getStateRootTag()))
        return false;

    parameters.applyHostState ([this, &block]
                               { processor->setStateInformation (block->getData(), static_cast<int> (block->getSize())); });

    return true;
}

uint32_t ClapPlugin::getLatencySamples() const { return static_cast<uint32_t> (juce::jmax (0, processor->getLatencySamples())); }

uint32_t ClapPlugin::getTailSamples() const
{
    constexpr auto infinite = static_cast<uint32_t> (std::numeric_limits<int32_t>::max());
    const auto samples = processor->getTailLengthSeconds() * processor->getSampleRate();

    // Zero, negative and NaN tails all report no tail.
    if (! (samples > 0.0))
        return 0;

    // A 0.5 s tail at 48000 Hz gives 24000 frames; anything at or above INT32_MAX frames reports
    // the infinite value.
    return samples >= infinite ? infinite : static_cast<uint32_t> (std::ceil (samples));
}

bool ClapPlugin::init()
{
    parameters.attachHost();
    return true;
}

bool ClapPlugin::activate (double sampleRate, uint32_t maxFrames)
{
    // A second activation, a bad rate or zero frames is refused before anything is set up.
    if (isActive.load() || ! (sampleRate > 0.0) || ! std::isfinite (sampleRate) || maxFrames == 0)
        return false;

    // The sidechain port exists whether or not the host connects it.
    if (! processor->setBusesLayout (ClapAudioPorts::makeBusesLayout()))
        return false;

    workFrames = std::min (maxFrames, maximumWorkFrames);
    const auto blockSize = static_cast<int> (workFrames);

    workBuffer.setSize (numWorkChannels, blockSize);
    // With no play head, the processor gets no transport information.
    processor->setPlayHead (nullptr);
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
    // isActive is set last, so process refuses to run until everything is prepared.
    isActive = true;
    return true;
}

void ClapPlugin::deactivate()
{
    if (! isActive.load())
        return;

    processor->releaseResources();
    isActive = false;
}

void ClapPlugin::onMainThread()
{
    parameters.deliverHostValues();
    parameters.requestFlushIfPending();
}

bool ClapPlugin::startProcessing()
{
    parameters.setProcessing (true);
    return true;
}

// Edits still waiting are flushed once the host is back on its main thread.
void ClapPlugin::stopProcessing()
{
    parameters.setProcessing (false);

    if (parameters.hasPendingChanges() && host.request_callback != nullptr)
        host.request_callback (&host);
}

void ClapPlugin::reset() { processor->reset(); }

clap_process_status ClapPlugin::process (const clap_process_t& process)
{
    // A relaxed load is enough, since activate and process are not called at the same time.
    if (! isActive.load (std::memory_order_relaxed))
        return CLAP_PROCESS_ERROR;

    // One cursor runs through all the chunks, so each event is applied once and in order.
    EventCursor events { process.in_events };

    for (uint32_t chunkStart = 0; chunkStart < process.frames_count;)
    {
        const auto chunkEnd = chunkStart + std::min (workFrames, process.frames_count - chunkStart);

        // The length passed is the chunk's length, never more than the work buffer's size.
        copyInputsToWorkBuffer (process, chunkStart, chunkEnd - chunkStart);
        renderChunk (events, chunkStart, chunkEnd);
        copyWorkBufferToOutputs (process, chunkStart, chunkEnd - chunkStart);
        chunkStart = chunkEnd;
    }

    // Events stamped at or beyond the block's end still take effect.
    applyInputEvents (process.in_events, events.next);
    parameters.reportChanges (process.out_events);
    return CLAP_PROCESS_CONTINUE;
}

// Splits the chunk at every event's frame, so that each change starts exactly there.
void ClapPlugin::renderChunk (EventCursor& events, uint32_t chunkStart, uint32_t chunkEnd)
{
    auto position = chunkStart;

    for (; events.next < events.count; ++events.next)
    {
        // Null entries are skipped.
        const auto* event = events.list->get (events.list, events.next);

        if (event == nullptr)
            continue;

        // Event times are counted from the start of the block, so they are compared with the
        // chunk's absolute end.
        if (event->time >= chunkEnd)
            break;

        // Events at the same frame are applied back to back. For example, events at 0, 100 and 100
        // in a chunk give: apply, render 0 to 100, apply both, then render the rest.
        if (event->time > position)
        {
            // Segment offsets count from the chunk start, where the work buffer begins.
            renderSegment (position - chunkStart, event->time - position);
            position = event->time;
        }

        parameters.applyEvent (*event);
    }

    if (position < chunkEnd)
        renderSegment (position - chunkStart, chunkEnd - position);
}

void ClapPlugin::applyInputEvents (const clap_input_events_t* in, uint32_t firstEvent)
{
    if (in == nullptr)
        return;

    const auto count = in->size (in);

    // Starts at firstEvent, so events that were already applied are not applied twice.
    for (auto index = firstEvent; index < count; ++index)
        if (const auto* event = in->get (in, index))
            parameters.applyEvent (*event);
}

void ClapPlugin::copyInputsToWorkBuffer (const clap_process_t& process, uint32_t start, uint32_t length)
{
    const auto numFrames = static_cast<int> (length);

    for (uint32_t port = 0; port < ClapAudioPorts::count (true); ++port)
    {
        for (uint32_t channel = 0; channel < ClapAudioPorts::channelsPerPort; ++channel)
        {
            // Work channels are laid out port by port: the main pair first, then the sidechain
            // pair.
            auto* destination = workBuffer.getWritePointer (static_cast<int> (port * ClapAudioPorts::channelsPerPort + channel));

            // The source is read at the chunk's offset in the block, and the work buffer is filled
            // from its start.
            if (const auto* source = findInputChannel (process, port, channel))
                juce::FloatVectorOperations::copy (destination, source + start, numFrames);
            else
                juce::FloatVectorOperations::clear (destination, numFrames);
        }
    }
}

void ClapPlugin::copyWorkBufferToOutputs (const clap_process_t& process, uint32_t start, uint32_t length)
{
    if (process.audio_outputs_count == 0 || process.audio_outputs == nullptr)
        return;

    // Only the main port is written, and constant_mask is zeroed so the host treats every channel
    // as changing.
    auto& output = process.audio_outputs[ClapAudioPorts::mainPortId];
    output.constant_mask = 0;

    if (output.data32 == nullptr)
        return;

    const auto numFrames = static_cast<int> (length);

    for (uint32_t channel = 0; channel < output.channel_count; ++channel)
    {
        if (auto* destination = output.data32[channel])
        {
            // Output channels beyond the work pair are silenced.
            if (channel < ClapAudioPorts::channelsPerPort)
                juce::FloatVectorOperations::copy (destination + start, workBuffer.getReadPointer (static_cast<int> (channel)),
                                                   numFrames);
            else
                juce::FloatVectorOperations::clear (destination + start, numFrames);
        }
    }
}

void ClapPlugin::renderSegment (uint32_t start, uint32_t length)
{
    // The segment buffer refers to a slice of the work buffer, so nothing is copied or allocated.
    segmentBuffer.setDataToReferTo (workBuffer.getArrayOfWritePointers(), numWorkChannels, static_cast<int> (start),
                                    static_cast<int> (length));
    processor->processBlock (segmentBuffer, noMidi);
}

clap_plugin_t ClapPlugin::makeClapPlugin()
{
    clap_plugin_t result {};
    result.desc = &ClapDescriptor::get();
    result.plugin_data = this;
    result.init = [] (const clap_plugin_t* p) { return from (p).init(); };
    // destroy deletes the ClapPlugin, and its destructor removes the gui and deactivates.
    result.destroy = [] (const clap_plugin_t* p) { delete &from (p); };
    result.activate = [] (const clap_plugin_t* p, double sampleRate, uint32_t, uint32_t maxFrames)
    { return from (p).activate (sampleRate, maxFrames); };
    result.deactivate = [] (const clap_plugin_t* p) { from (p).deactivate(); };
    result.start_processing = [] (const clap_plugin_t* p) { return from (p).startProcessing(); };
    result.stop_processing = [] (const clap_plugin_t* p) { from (p).stopProcessing(); };
    result.reset = [] (const clap_plugin_t* p) { from (p).reset(); };
    result.process = [] (const clap_plugin_t* p, const clap_process_t* process)
    { return process != nullptr ? from (p).process (*process) : CLAP_PROCESS_ERROR; };
    result.get_extension = [] (const clap_plugin_t*, const char* id) { return ClapExtensionTables::find (id); };
    result.on_main_thread = [] (const clap_plugin_t* p) { from (p).onMainThread(); };
    return result;
}
