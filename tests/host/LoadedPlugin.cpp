/*
 * Loads the built VST3 through JUCE's hosting and reads or rewrites its saved state. JUCE's host
 * state for a VST3 is XML in binary form whose IComponent child holds the component state as
 * base64 text. componentStateOf decodes that text, pluginStateOf parses the decoded bytes as JUCE
 * binary XML, and withComponentState puts new bytes in and re-encodes the whole wrapper. Missing
 * or malformed data yields an empty block or nullptr.
 */
#include "tests/host/LoadedPlugin.h"

namespace LoadedPlugin
{
juce::PluginDescription describeVst3()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, VEXMOOR_VST3_PATH);

    // The file must hold exactly one plug-in type; when none is found, an empty description is
    // returned.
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

juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    const auto* component = wrapper != nullptr ? wrapper->getChildByName ("IComponent") : nullptr;
    juce::MemoryBlock componentState;

    // Bad base64 also gives an empty block, just as a missing IComponent child does.
    if (component == nullptr || ! componentState.fromBase64Encoding (component->getAllSubText()))
        return {};

    return componentState;
}

std::unique_ptr<juce::XmlElement> pluginStateOf (juce::AudioPluginInstance& instance)
{
    const auto componentState = componentStateOf (instance);
    // Reads the size-prefixed XML block at the start of the bytes, so the wrapper's trailer after
    // it stays unread.
    return juce::AudioProcessor::getXmlFromBinary (componentState.getData(), static_cast<int> (componentState.getSize()));
}

juce::MemoryBlock withComponentState (juce::AudioPluginInstance& instance, const juce::MemoryBlock& componentState)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);
    auto wrapper = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    auto* component = wrapper != nullptr ? wrapper->getChildByName ("IComponent") : nullptr;

    if (component == nullptr)
        return {};

    // Removes the old base64 text first, so only the new encoding remains in the element.
    component->deleteAllTextElements();
    component->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock result;
    // Written back in the same binary XML form that getStateInformation produced.
    juce::AudioProcessor::copyXmlToBinary (*wrapper, result);
    return result;
}
} // namespace LoadedPlugin
