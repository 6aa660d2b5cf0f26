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
} // namespace

juce::ValueTree makeSafeParameterState (const juce::XmlElement& parametersElement,
                                        const juce::AudioProcessorValueTreeState& parameters)
{
    // The tree keeps its own type, whatever letter case the stored element used.
    juce::ValueTree state (parameters.state.getType());
    state.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (parametersElement), nullptr);

    for (auto child : state)
    {
        const auto* parameter = parameters.getParameter (child.getProperty (idProperty).toString());

        if (parameter != nullptr && child.hasProperty (valueProperty))
            child.setProperty (valueProperty, makeSafeValue (child.getProperty (valueProperty), *parameter), nullptr);
    }

    return state;
}
} // namespace qf
