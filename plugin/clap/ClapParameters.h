#pragma once

#include "engine/processor/qf_AudioProcessor.h"
#include "plugin/clap/ClapParameterChangeQueue.h"

#include <clap/ext/params.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

// The processor's parameters as CLAP presents them: stable ids, info and values in each
// parameter's own units, text through the parameter's own conversions, host changes applied
// to the processor, and edits made inside the plug-in reported back to the host.
//
// Host events reach the processing without a lock: the value is stored in the parameter and
// handed to the processor at once, while the parameter's listeners (the parameter tree, the
// editor's attachments) hear of it later on the main thread, through deliverHostValues.
class ClapParameters final : private juce::AudioProcessorParameter::Listener
{
public:
    // Nothing is called on the host until attachHost.
    ClapParameters (qf_AudioProcessor& processor, const clap_host_t& host);
    ~ClapParameters() override;

    // Main thread, from the plug-in's init.
    void attachHost();

    // Main thread.
    uint32_t count() const noexcept;
    bool getInfo (uint32_t index, clap_param_info_t& info) const;
    bool getValue (clap_id id, double& value) const;
    bool valueToText (clap_id id, double value, char* text, uint32_t size) const;
    bool textToValue (clap_id id, const char* text, double& value) const;

    // The host's process or flush call: the audio thread while active, else the main thread.
    // Takes no lock; a value that changed asks the host for a main-thread callback.
    void applyEvent (const clap_event_header_t& event);
    void reportChanges (const clap_output_events_t* out);

    // Main thread: tells the parameters' listeners about the host values applied since the
    // last call, without echoing them to the host as edits.
    void deliverHostValues();

    // Audio thread: between start and stop the host collects changes in process.
    void setProcessing (bool isProcessing) noexcept;

    // Main thread: asks the host for a flush when edits wait for one.
    void requestFlushIfPending() const;
    bool hasPendingChanges() const noexcept { return ! changes.isEmpty(); }

    // Main thread: applies a host state without echoing its parameter changes as edits,
    // then tells the host to read the values again. Host values not yet delivered are
    // delivered first, so that the parameter tree compares the state with the values in use.
    template <typename Apply>
    void applyHostState (Apply&& apply)
    {
        deliverHostValues();

        {
            const ScopedHostChange scope (*this, HostChangeSource::state);
            apply();
        }

        rescanValues();
    }

private:
    struct Entry
    {
        clap_id id;
        juce::RangedAudioParameter* parameter;
    };

    // Host changes that reach the listeners: delivered event values and states. Each source
    // records the thread applying it, so that the listener tells host changes from the
    // plug-in's own edits on any thread.
    enum HostChangeSource
    {
        events,
        state,
        numHostChangeSources
    };

    class ScopedHostChange final
    {
    public:
        ScopedHostChange (ClapParameters& ownerIn, HostChangeSource sourceIn) noexcept;
        ~ScopedHostChange() noexcept;

    private:
        ClapParameters& owner;
        const HostChangeSource source;

        JUCE_DECLARE_NON_COPYABLE (ScopedHostChange)
    };

    const Entry* findEntry (clap_id id) const noexcept;
    const Entry* findEntryByIndex (int parameterIndex) const noexcept;
    bool isApplyingHostChangeOnThisThread() const noexcept;
    void markUndelivered (size_t entryIndex) noexcept;
    void pushChange (const ClapParameterChangeQueue::Change& change);
    void requestFlush() const;
    void rescanValues() const;

    // Any thread: delivered host values and restored states (both skipped here), the
    // editor's and preset browser's edits on the message thread.
    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    qf_AudioProcessor& processor;
    const clap_host_t& host;
    std::atomic<const clap_host_params_t*> hostParams { nullptr };
    std::vector<Entry> entries;

    // One flag an entry: its value was applied by a host event and is not yet delivered.
    std::unique_ptr<std::atomic<bool>[]> undelivered;
    std::atomic<bool> deliveryRequested { false };

    ClapParameterChangeQueue changes;
    std::array<std::atomic<std::thread::id>, numHostChangeSources> hostChangeThreads {};
    std::atomic<bool> processing { false };

    JUCE_DECLARE_NON_COPYABLE (ClapParameters)
};
