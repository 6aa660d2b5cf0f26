#pragma once

#include "tests/clap/ClapInputEvents.h"
#include "tests/clap/ClapOutputEvents.h"
#include "tests/clap/StereoBuffer.h"

#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/plugin.h>

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

// One plug-in instance as a host drives it: init on construction, then activation,
// processing, parameters and state through the plug-in's extensions; stopped, deactivated
// and destroyed on destruction. Everything runs on the test's thread.
class ClapTestPlugin final
{
public:
    enum class SidechainPort
    {
        notPassed,       // only the main input port is passed
        withoutChannels, // the port is passed without channels or data
        connected        // the port carries the call's sidechain buffer
    };

    struct ProcessCall
    {
        uint32_t frames = 0;
        StereoBuffer* input = nullptr;
        StereoBuffer* output = nullptr; // the input itself for in-place processing
        StereoBuffer* sidechain = nullptr;
        uint32_t sidechainChannels = 2;
        SidechainPort sidechainPort = SidechainPort::notPassed;
        const ClapInputEvents* events = nullptr;
        ClapOutputEvents* outputEvents = nullptr;
    };

    // Takes ownership of a created plug-in.
    explicit ClapTestPlugin (const clap_plugin_t& plugin);
    ~ClapTestPlugin();

    ClapTestPlugin (const ClapTestPlugin&) = delete;
    ClapTestPlugin& operator= (const ClapTestPlugin&) = delete;

    bool isInitialised() const noexcept { return initialised; }
    const clap_plugin_t& get() const noexcept { return plugin; }
    const void* getExtension (const char* id) const;

    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const ProcessCall& call);

    uint32_t getParameterCount() const;
    clap_param_info_t getParameterInfo (uint32_t index) const;
    clap_id findParameter (const std::string& name) const; // CLAP_INVALID_ID when there is none
    double getParameterValue (clap_id id) const;
    std::vector<double> getAllParameterValues() const;
    std::optional<std::string> valueToText (clap_id id, double value) const;
    std::optional<double> textToValue (clap_id id, const std::string& text) const;
    void flush (const ClapInputEvents& events, ClapOutputEvents* outputEvents = nullptr);

    // The streams move at most maxBytesPerCall bytes per call, as some hosts' streams do.
    std::optional<std::vector<uint8_t>> saveState (size_t maxBytesPerCall = std::numeric_limits<size_t>::max()) const;
    bool loadState (const std::vector<uint8_t>& state, size_t maxBytesPerCall = std::numeric_limits<size_t>::max()) const;

    // A stream that reports a read error once the given number of bytes has been read.
    bool loadStateFailingAfter (const std::vector<uint8_t>& state, size_t bytesBeforeError) const;

    // A stream that reports a write error once the given number of bytes has been written.
    bool saveStateFailingAfter (size_t bytesBeforeError) const;

private:
    const clap_plugin_t& plugin;
    const clap_plugin_params_t* params = nullptr;
    const clap_plugin_state_t* state = nullptr;
    bool initialised = false;
    bool active = false;
    bool processing = false;
    int64_t steadyTime = 0;

    ClapInputEvents noEvents;
    ClapOutputEvents ignoredEvents;
};
