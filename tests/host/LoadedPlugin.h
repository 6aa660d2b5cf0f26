#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The built Vexmoor.vst3, loaded through JUCE's VST3 hosting as a host would.
namespace LoadedPlugin
{
juce::PluginDescription describeVst3();
std::unique_ptr<juce::AudioPluginInstance> createVst3Instance (double sampleRate, int blockSize);

// The hosted parameter with the given name, or nullptr.
juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& instance, const juce::String& name);
} // namespace LoadedPlugin
