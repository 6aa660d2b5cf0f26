/*
 * Thin helpers that drive VexmoorAudioProcessor as a host would: set parameters, choose buses,
 * prepare, process, check output.
 */
#include "tests/support/ProcessorHarness.h"

#include <cmath>

namespace ProcessorHarness
{
void setParameter (VexmoorAudioProcessor& processor, const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    jassert (parameter != nullptr);
    // convertTo0to1 maps the value from the parameter's own units to its normalised range; the
    // jassert fires only in debug builds.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

bool prepare (VexmoorAudioProcessor& processor, double sampleRate, int blockSize, const juce::AudioChannelSet& input,
              const juce::AudioChannelSet& sidechain, const juce::AudioChannelSet& output)
{
    juce::AudioProcessor::BusesLayout layout;
    // The sidechain is always added as the second input bus, even when disabled; a refused layout
    // returns false before prepareToPlay runs.
    layout.inputBuses.add (input);
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (output);

    if (! processor.setBusesLayout (layout))
        return false;

    // Rate and block size are recorded before prepareToPlay so the processor can read them back
    // while preparing.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    return true;
}

juce::AudioBuffer<float> makeBuffer (const VexmoorAudioProcessor& processor, int numSamples)
{
    // Stereo input plus stereo sidechain with stereo output gives max(4, 2) = 4 channels.
    juce::AudioBuffer<float> buffer (juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                                     numSamples);
    buffer.clear();
    return buffer;
}

void process (VexmoorAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
}

bool allNormalOrZero (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Subnormals, infinities and NaN all fail this test; only normal numbers and zeros
            // pass.
            const auto kind = std::fpclassify (buffer.getSample (channel, i));

            if (kind != FP_NORMAL && kind != FP_ZERO)
                return false;
        }

    return true;
}
} // namespace ProcessorHarness
