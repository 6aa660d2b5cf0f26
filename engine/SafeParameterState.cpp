#include "engine/SafeParameterState.h"

#include <cmath>

namespace qf
{
namespace
{
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

double makeSafeValue (const juce::var& stored, const juce::RangedAudioParameter& parameter)
{
    const auto value = static_cast<double> (stored);
    const auto& range = parameter.getNormalisableRange();

    if (! std::isfinite (value))
        return static_cast<double> (range.convertFrom0to1 (parameter.getDefaultValue()));

    return juce::jlimit (static_cast<double> (range.start), static_cast<double> (range.end), value);
}

// The framework keeps an attribute written twice as two properties, and a later save
// writes both. Only the first, the one the parameter reads, is kept, so that a saved
// state loads again unchanged.
juce::ValueTree withEachPropertyOnce (const juce::ValueTree& stored)
{
    juce::ValueTree single (stored.getType());

    for (int index = 0; index < stored.getNumProperties(); ++index)
        if (const auto name = stored.getPropertyName (index); ! single.hasProperty (name))
            single.setProperty (name, stored.getProperty (name), nullptr);

    for (const auto& child : stored)
        single.appendChild (withEachPropertyOnce (child), nullptr);

    return single;
}
} // namespace

juce::ValueTree makeSafeParameterState (const juce::XmlElement& parametersElement,
                                        const juce::AudioProcessorValueTreeState& parameters, const juce::Identifier& stateType)
{
    // The tree keeps its own type, whatever letter case the stored element used.
    juce::ValueTree state (stateType);
    state.copyPropertiesAndChildrenFrom (withEachPropertyOnce (juce::ValueTree::fromXml (parametersElement)), nullptr);

    for (auto child : state)
    {
        const auto* parameter = parameters.getParameter (child.getProperty (idProperty).toString());

        if (parameter != nullptr && child.hasProperty (valueProperty))
            child.setProperty (valueProperty, makeSafeValue (child.getProperty (valueProperty), *parameter), nullptr);
    }

    return state;
}
} // namespace qf
