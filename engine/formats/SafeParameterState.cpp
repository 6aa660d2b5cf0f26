#include "engine/formats/SafeParameterState.h"

#include "engine/formats/AttributeText.h"

#include <cmath>

namespace qf
{
namespace
{
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");
const juce::Identifier parameterType ("PARAM");

// The value as the parameter holds it: on its step, a switch 0 or 1, never -0.
float heldValue (const juce::RangedAudioParameter& parameter, float value)
{
    const auto onStep = parameter.convertFrom0to1 (parameter.convertTo0to1 (value));
    return onStep == 0.0f ? 0.0f : onStep;
}

double makeSafeValue (const juce::String& stored, const juce::RangedAudioParameter& parameter)
{
    // The framework's own reading overflows on long digit strings.
    const auto value = readDecimalNumber (stored);
    const auto& range = parameter.getNormalisableRange();
    const auto safe = std::isfinite (value)
                          ? juce::jlimit (static_cast<double> (range.start), static_cast<double> (range.end), value)
                          : static_cast<double> (range.convertFrom0to1 (parameter.getDefaultValue()));

    // Just as the framework writes a parameter's value into the tree. It compares the tree's
    // value with the parameter's as floats, so a -0, a 1e-300 or a value between steps that
    // the parameter holds as another would otherwise stay in the tree and be saved back.
    return static_cast<double> (heldValue (parameter, static_cast<float> (safe)));
}
} // namespace

juce::ValueTree makeSafeParameterState (const juce::XmlElement& parametersElement,
                                        const juce::AudioProcessorValueTreeState& parameters, const juce::Identifier& stateType)
{
    // The tree keeps its own type, whatever letter case the stored element used. Only the
    // first entry for each of our parameters is taken, with its id and value (the first of
    // each, should an attribute be written twice): anything else a stored state carries
    // would be saved again and could grow it past what loads.
    juce::ValueTree state (stateType);

    for (const auto* child : parametersElement.getChildIterator())
    {
        const auto id = child->getStringAttribute (idProperty);
        const auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr || state.getChildWithProperty (idProperty, id).isValid())
            continue;

        juce::ValueTree entry (parameterType);
        entry.setProperty (idProperty, id, nullptr);

        if (child->hasAttribute (valueProperty))
            entry.setProperty (valueProperty, makeSafeValue (child->getStringAttribute (valueProperty), *parameter), nullptr);

        state.appendChild (entry, nullptr);
    }

    return state;
}
} // namespace qf
