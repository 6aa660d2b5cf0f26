#pragma once

#include "engine/processor/VexmoorAudioProcessor.h"

// The block processing evaluated the straightforward way: every time constant and every
// decibel-to-gain power recomputed at every sample. It follows the raw parameter values
// of the processor it shadows, so both can be driven by the same parameter changes and
// compared bit for bit.
class ReferenceBlockProcessor final : private juce::AudioProcessorValueTreeState::Listener
{
public:
    explicit ReferenceBlockProcessor (VexmoorAudioProcessor& shadowedProcessor);
    ~ReferenceBlockProcessor() override;

    void prepare (double sampleRate);

    // The buffer is laid out as the shadowed processor's: main channels, then sidechain.
    void process (juce::AudioBuffer<float>& buffer);

    std::array<float, 3> bandInputLevel {}, bandGainChangeDb {}, bandOutputLevel {};

private:
    // The test's thread, which changes the parameters: switching "Sidechain Ext" off
    // forgets that the sidechain was heard.
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    void followParameters();

    VexmoorAudioProcessor& source;
    std::array<LinearSmoother, numSmoothedParameters> smoothers;
    LinearSmoother bypass;
    std::vector<qfsp_multiband_updown> processors;
    float duckerEnvelope = 0.0f;

    // A sample of the enabled sidechain bus rose above 1e-6 since the last prepare or
    // switch-on: from that sample on the bus counts as the sidechain, silent blocks too.
    bool sidechainHeard = false;
};
