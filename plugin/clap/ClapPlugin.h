#pragma once

#include "engine/processor/qf_AudioProcessor.h"
#include "plugin/clap/ClapGui.h"
#include "plugin/clap/ClapParameters.h"

#include <clap/ext/audio-ports.h>
#include <clap/plugin.h>
#include <clap/stream.h>

#include <atomic>
#include <memory>

// One CLAP plug-in instance: the CLAP format layer around the processor it owns. The host
// calls it through the clap_plugin_t it hands out; each function states the thread CLAP
// gives it.
class ClapPlugin final
{
public:
    ClapPlugin (const clap_host_t& host, std::unique_ptr<qf_AudioProcessor> processor);
    ~ClapPlugin();

    const clap_plugin_t* getClapPlugin() const noexcept { return &plugin; }
    static ClapPlugin& from (const clap_plugin_t* plugin) noexcept;

    // Audio ports, main thread.
    uint32_t countAudioPorts (bool isInput) const noexcept;
    bool getAudioPort (uint32_t index, bool isInput, clap_audio_port_info_t& info) const;

    // Its functions state their threads.
    ClapParameters& getParameters() noexcept { return parameters; }

    // Main thread.
    ClapGui& getGui() noexcept { return gui; }

    // Active: audio thread, not concurrent with process. Inactive: main thread.
    void flushParameters (const clap_input_events_t* in, const clap_output_events_t* out);

    // Main thread.
    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);

    // Main or audio thread.
    uint32_t getLatencySamples() const;
    uint32_t getTailSamples() const;

private:
    // Main thread.
    bool init();
    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    void onMainThread();

    // Audio thread.
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process_t& process);

    // The host's input events of one process call, walked in time order.
    struct EventCursor
    {
        explicit EventCursor (const clap_input_events_t* listIn) noexcept
            : list (listIn)
            , count (listIn != nullptr ? listIn->size (listIn) : 0u)
        {
        }

        const clap_input_events_t* list;
        uint32_t count;
        uint32_t next = 0;
    };

    void renderChunk (EventCursor& events, uint32_t chunkStart, uint32_t chunkEnd);
    void applyInputEvents (const clap_input_events_t* in, uint32_t firstEvent);
    void copyInputsToWorkBuffer (const clap_process_t& process, uint32_t start, uint32_t length);
    void copyWorkBufferToOutputs (const clap_process_t& process, uint32_t start, uint32_t length);
    void renderSegment (uint32_t start, uint32_t length);

    clap_plugin_t makeClapPlugin();

    const clap_host_t& host;
    std::unique_ptr<qf_AudioProcessor> processor;
    ClapParameters parameters;
    ClapGui gui;
    const clap_plugin_t plugin;

    // Main inputs first, then the sidechain, as the processor takes them; sized in activate
    // for the largest chunk of a block.
    juce::AudioBuffer<float> workBuffer;
    juce::AudioBuffer<float> segmentBuffer;
    juce::MidiBuffer noMidi;
    uint32_t workFrames = 0;

    // Written on the main thread while no audio call runs; read by flush on either thread.
    std::atomic<bool> isActive { false };

    JUCE_DECLARE_NON_COPYABLE (ClapPlugin)
};
