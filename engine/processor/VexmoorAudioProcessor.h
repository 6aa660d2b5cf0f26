#pragma once

#include "dsp/qfsp_multiband_updown.h"
#include "dsp/qfsp_multiband_updown_pair.h"
#include "engine/formats/SharedXmlFileWriter.h"
#include "engine/platform/DesktopClipboard.h"
#include "engine/processor/CachedDecibelGain.h"
#include "engine/processor/LinearSmoother.h"
#include "engine/processor/Parameters.h"
#include "engine/presetfiles/StaleTemporarySweeper.h"
#include "engine/processor/qf_AudioProcessor.h"

#include <array>
#include <atomic>
#include <utility>
#include <vector>

class VexmoorAudioProcessor final : public qf_AudioProcessor, public juce::AudioProcessorValueTreeState::Listener
{
public:
    VexmoorAudioProcessor();
    ~VexmoorAudioProcessor() override;

    using qf_AudioProcessor::processBlock;

    const juce::String getName() const override { return "Vexmoor"; }
    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override {}
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void setStateFromXml (const juce::XmlElement& element, StateContext context) override;
    void getStateAsXml (juce::XmlElement& element, StateContext context) override;

    // Whichever thread changed the parameter: the audio thread for automation, the message
    // thread for the editor and the browser, a host thread for state and program changes.
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // Audio thread: the lock-free way in for host automation.
    void takeParameterValue (const juce::RangedAudioParameter& parameter) override;

    void updateSidechainCoefficients();

    // Writes the five preference flags into the settings file, leaving the size there to the
    // last resized editor of any instance (a file that does not parse is written whole), or
    // leaves the old file; true when written.
    bool writeGlobalSettings();

    // Writes the editor size into the settings file on a background thread once the requests
    // stop coming for a moment (a dragged window asks at every step); the rest of the file,
    // another instance's saved preferences included, stays as it is.
    void writeGlobalSettingsSoon();

    // The parameter tree's state type. Read it here: the tree's state is swapped whole by
    // replaceState on any thread.
    static constexpr const char* parametersStateType = "Parameters";

    juce::AudioProcessorValueTreeState parameters;
    juce::File presetsFolder;

    // Display preferences: message thread and the constructing thread only.
    bool openGLmode = true;
    bool toolTips = true;
    bool animationPlayer = true;
    bool glowRenderer = true;
    bool outrunMode = true;

    std::atomic<int> uiWidth { 900 };
    std::atomic<int> uiHeight { 300 };

    // Written once per block by the audio thread, read by the editor's timer.
    std::array<std::atomic<float>, 3> bandInputLevel {};
    std::array<std::atomic<float>, 3> bandGainChangeDb {};
    std::array<std::atomic<float>, 3> bandOutputLevel {};

    juce::Array<float, juce::CriticalSection, 300> inputLevelHistory;
    juce::Array<float, juce::CriticalSection, 300> outputLevelHistory;

    // Raw values and ducker settings, written by parameterChanged on any thread.
    std::array<std::atomic<float>, numSmoothedParameters> parameterValues =
        smootherDefaults (std::make_index_sequence<numSmoothedParameters>());
    std::atomic<float> bypassValue { parameterSpecs[rowBypass].defaultValue };
    std::atomic<bool> sidechainExternal { parameterSpecs[rowSidechainExt].defaultValue > 0.5f };
    std::atomic<bool> sidechainListen { parameterSpecs[rowSidechainListen].defaultValue > 0.5f };
    std::atomic<float> duckerAttack { 0.0f };
    std::atomic<float> duckerRelease { 0.0f };
    std::atomic<float> duckerThresholdDb { -36.0f };
    const float duckerRatio = 8.0f;

    // The working set of one block has room for this many main channels.
    static constexpr int maxMainChannels = 16;

private:
    template <size_t... slot>
    static std::array<std::atomic<float>, sizeof...(slot)> smootherDefaults (std::index_sequence<slot...>) noexcept
    {
        return { smootherDefault (static_cast<int> (slot))... };
    }

    // Any thread: a value in the parameter's own units for the parameter of the table row.
    void applyParameterValue (int row, float newValue);

    struct SidechainInput
    {
        const float* left = nullptr;
        const float* right = nullptr;
        // The block's first sample at which the sidechain counts: 0 when it was heard before.
        int firstSample = 0;

        bool isPresent() const noexcept { return left != nullptr; }
        float peakAt (int sample) const noexcept;
        float listenAt (int sample) const noexcept;
    };

    struct DuckerSettings
    {
        float attack, release, thresholdDb;
    };

    using ChannelPointers = std::array<float*, maxMainChannels>;
    using DrySamples = std::array<float, maxMainChannels>;
    using BandValues = std::array<float, 3>;

    SidechainInput findPresentSidechain (juce::AudioBuffer<float>& buffer) noexcept;
    void setBandParameters (const std::array<float, numSmoothedParameters>& smoothed) noexcept;
    void shareBandParameters (int numChannels) noexcept;
    void restartSmoothersAndDucker (int bypassRampLength, int parameterRampLength) noexcept;
    float duckerGainFor (float sidechainLevel, float attack, float release, float thresholdDb) noexcept;
    void advanceLevelHistories() noexcept;

    // The steps of processBlock, in the order it takes them for each sample.
    void keepDryAndInputPeak (const ChannelPointers& channels, int numIn, int i, DrySamples& dry) noexcept;
    void crossfadeBypass (const ChannelPointers& channels, int numIn, int i, const DrySamples& dry) noexcept;
    void duck (const ChannelPointers& channels, int numIn, int i, const SidechainInput& sidechain,
               const DuckerSettings& ducker) noexcept;
    void trackOutputPeak (const ChannelPointers& channels, int numIn, int i) noexcept;
    static void replaceWithSidechain (const ChannelPointers& channels, int numIn, int numSamples,
                                      const SidechainInput& sidechain) noexcept;
    void publishBandMeters (const BandValues& inputLevels, const BandValues& gainChanges,
                            const BandValues& outputLevels) noexcept;

    // Removes what writes cut short by a dead process left in the preset folder, off the
    // constructing thread; shared by every instance.
    juce::SharedResourcePointer<qf::StaleTemporarySweeper> temporarySweeper;

    void unpackFactoryPresets();
    void applyDefaultPreset();
    void readGlobalSettings();
    std::unique_ptr<juce::XmlElement> makeGlobalSettings() const;

    // The quiet time after the last resize of a drag before the settings file is written.
    static constexpr int settingsWriteQuietMilliseconds = 300;
    // Every instance's writes of the settings file go through this one writer, in order.
    juce::SharedResourcePointer<qf::SharedXmlFileWriter> settingsWriter;
    // Held by every instance, so what the browser copied stays on the clipboard after its
    // editor closes, until the last instance goes.
    juce::SharedResourcePointer<qf::platform::DesktopClipboard> clipboard;

    // The rate of the last prepare, for parameterChanged on any thread: the framework's own
    // copy is a plain double that prepareToPlay writes.
    std::atomic<double> preparedSampleRate { 0.0 };

    int historySampleCounter = 0;
    int samplesPerHistoryPoint = 400;
    float inputPeak = 0.0f;
    float outputPeak = 0.0f;

    std::vector<qfsp_multiband_updown> bandProcessors;
    // The block's working lanes for the processors, two channels each.
    std::vector<qfsp_multiband_updown_pair> channelPairs;

    std::array<LinearSmoother, numSmoothedParameters> parameterSmoothers;
    LinearSmoother bypassSmoother;
    float duckerEnvelope = 0.0f;

    // Audio thread: a sample of the enabled sidechain bus carried signal since the last
    // prepare, reset or switch-on of "Sidechain Ext", so its later silence counts as the
    // sidechain too.
    bool sidechainHeard = false;

    // Set by parameterChanged on any thread when "Sidechain Ext" goes off; the audio thread
    // takes it at its next block and forgets that the bus was heard.
    std::atomic<bool> sidechainSwitchedOff { false };

    CachedDecibelGain lowLevelGain, midLevelGain, highLevelGain, inputGain, outputGain, duckerGain;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VexmoorAudioProcessor)
};
