#pragma once

#include "engine/processor/VexmoorAudioProcessor.h"

// Small steps a test takes to drive the processor as a host would.
namespace ProcessorHarness
{
// Changes a parameter through the parameter tree, in its own units.
void setParameter (VexmoorAudioProcessor& processor, const char* id, float value);

// Sets the bus layout (main input, sidechain, main output) and prepares the processor.
bool prepare (VexmoorAudioProcessor& processor, double sampleRate, int blockSize,
              const juce::AudioChannelSet& input = juce::AudioChannelSet::stereo(),
              const juce::AudioChannelSet& sidechain = juce::AudioChannelSet::disabled(),
              const juce::AudioChannelSet& output = juce::AudioChannelSet::stereo());

// A buffer shaped as the host hands it over: main inputs, then the sidechain; outputs
// share the first channels.
juce::AudioBuffer<float> makeBuffer (const VexmoorAudioProcessor& processor, int numSamples);

void process (VexmoorAudioProcessor& processor, juce::AudioBuffer<float>& buffer);

// True when no sample is NaN, infinite or subnormal.
bool allNormalOrZero (const juce::AudioBuffer<float>& buffer);
} // namespace ProcessorHarness
