#include "engine/processor/VexmoorAudioProcessor.h"

#include "engine/formats/AttributeText.h"
#include "engine/formats/HostStateBlock.h"
#include "engine/processor/ParameterSteps.h"
#include "engine/formats/SafeParameterState.h"
#include "engine/formats/XmlLookup.h"

namespace
{
const juce::String stateVersion { "65536" };
} // namespace

// Host thread for state and program changes, message thread for the preset browser.
void VexmoorAudioProcessor::setStateFromXml (const juce::XmlElement& element, StateContext)
{
    if (! element.getTagName().equalsIgnoreCase (stateRootTag))
        return;

    setCurrentPresetName (element.getStringAttribute ("PresetName"));

    // Without a "Parameters" child the parameters stay as they are.
    if (const auto* stored = qf::findChildIgnoringCase (element, parametersStateType))
    {
        parameters.replaceState (qf::makeSafeParameterState (*stored, parameters, parametersStateType));
        // The tree sets only the values that changed; the host must read every loaded one.
        qf::snapParametersToTheirSteps (*this);
    }

    updateHostDisplay (stateChangeDetails());
}

// Host thread for the host state, message thread for the preset browser.
void VexmoorAudioProcessor::getStateAsXml (juce::XmlElement& element, StateContext)
{
    juce::XmlElement state (stateRootTag);
    state.setAttribute ("PresetName", getCurrentPresetName());
    state.setAttribute ("Version", stateVersion);

    if (auto tree = parameters.copyState().createXml())
        state.addChildElement (tree.release());

    element = state;
}

// Host thread.
void VexmoorAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement state (stateRootTag);
    getStateAsXml (state, nullptr);
    state.setAttribute ("uiWidth", uiWidth.load());
    state.setAttribute ("uiHeight", uiHeight.load());
    copyXmlToBinary (state, destData);
}

// Host thread.
void VexmoorAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto state = qf::parseHostStateBlock (data, sizeInBytes);

    if (state == nullptr)
        return;

    setStateFromXml (*state, 0);

    // Taken even from an element that carries another tag.
    uiWidth = qf::readDecimalInteger (state->getStringAttribute ("uiWidth"));
    uiHeight = qf::readDecimalInteger (state->getStringAttribute ("uiHeight"));
}
