/*
 * Host-facing audio setup: which bus layouts are accepted, and the smoother and
 * sidechain-coefficient reset before playback.
 */
#include "engine/VexmoorAudioProcessor.h"

bool VexmoorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    if (in.isDisabled() || out.isDisabled())
        return false;

    // Matching sets pass, as does mono in to stereo out; stereo in to mono out is refused.
    if (in != out && ! (in == juce::AudioChannelSet::mono() && out == juce::AudioChannelSet::stereo()))
        return false;

    const auto sidechain = layouts.getChannelSet (true, 1);
    return sidechain.isDisabled() || sidechain == juce::AudioChannelSet::mono() || sidechain == juce::AudioChannelSet::stereo();
}

void VexmoorAudioProcessor::prepareToPlay (double sampleRate, int)
{
    // Passes 50 ms of samples for bypass and 20 ms for parameters, 2400 and 960 at 48 kHz,
    // together with the stored values.
    bypassSmoother.reset (static_cast<int> (sampleRate * 0.05), bypassValue.load());
    duckerEnvelope = 0.0f;
    updateSidechainCoefficients();

    for (size_t k = 0; k < parameterSmoothers.size(); ++k)
        parameterSmoothers[k].reset (static_cast<int> (sampleRate * 0.02), parameterValues[k].load());
}

void VexmoorAudioProcessor::processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;
}
