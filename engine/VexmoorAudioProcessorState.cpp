/*
 * Saves and restores the plugin state as an XML root holding the preset name, a version attribute
 * and the parameter tree; host binary blobs wrap the same XML.
 */
#include "engine/VexmoorAudioProcessor.h"

void VexmoorAudioProcessor::setStateFromXml (const juce::XmlElement& element, StateContext)
{
    // The root tag is matched ignoring letter case; any other element leaves the state unchanged.
    if (! element.getTagName().equalsIgnoreCase (stateRootTag))
        return;

    setCurrentPresetName (element.getStringAttribute ("PresetName"));

    // The child is looked up by the parameter tree's type; without it only the preset name
    // changes.
    if (auto* state = element.getChildByName (parameters.state.getType()))
        parameters.replaceState (juce::ValueTree::fromXml (*state));
}

void VexmoorAudioProcessor::getStateAsXml (juce::XmlElement& element, StateContext)
{
    juce::XmlElement state (stateRootTag);
    state.setAttribute ("PresetName", getCurrentPresetName());
    state.setAttribute ("Version", "65536");

    if (auto tree = parameters.copyState().createXml())
        state.addChildElement (tree.release());

    // Assignment replaces the caller's element whole, tag included.
    element = state;
}

void VexmoorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement state (stateRootTag);
    getStateAsXml (state, nullptr);
    copyXmlToBinary (state, destData);
}

void VexmoorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (auto xml = getXmlFromBinary (data, sizeInBytes))
        setStateFromXml (*xml, 0);
}

void VexmoorAudioProcessor::unpackFactoryPresets() {}

void VexmoorAudioProcessor::applyDefaultPreset() {}

void VexmoorAudioProcessor::readGlobalSettings() {}

void VexmoorAudioProcessor::writeGlobalSettings() {}
