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

// The component's state inside the instance's host state (base64 text in the host's XML
// wrapper): the plug-in's own block and the wrapper's trailer. Empty when there is none.
juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& instance);

// The plug-in's own state element at the start of the component's state; nullptr when
// the instance gives none.
std::unique_ptr<juce::XmlElement> pluginStateOf (juce::AudioPluginInstance& instance);

// The instance's whole host state with the component's state replaced by the bytes.
juce::MemoryBlock withComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& componentState);
} // namespace LoadedPlugin
