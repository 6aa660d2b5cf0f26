#include "tests/host/LoadedPlugin.h"

namespace LoadedPlugin
{
juce::PluginDescription describeVst3()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, VEXMOOR_VST3_PATH);

    jassert (found.size() == 1);
    return found.isEmpty() ? juce::PluginDescription() : *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> createVst3Instance (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    juce::String error;
    return format.createInstanceFromDescription (describeVst3(), sampleRate, blockSize, error);
}

juce::AudioProcessorParameter* findParameter (juce::AudioProcessor& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    return nullptr;
}
} // namespace LoadedPlugin
