/*
 * Defines the ID table and builds the host's parameter layout from parameterSpecs in row order:
 * switches become bool parameters, and the rest become float parameters with 0.1 steps.
 */
#include "engine/processor/Parameters.h"

#include <cmath>

const std::array<ParameterIdEntry, numParameters> parameterIdTable { {
    { "Depth", 100 },
    { "Time", 100 },
    { "Down Amount", 100 },
    { "Up Amount", 100 },
    { "Low Level", 100 },
    { "Mid Level", 100 },
    { "High Level", 100 },
    { "Input Gain", 100 },
    { "Output Gain", 100 },
    { "Low Threshold", 100 },
    { "Mid Threshold", 100 },
    { "High Threshold", 100 },
    { "Sidechain Ext", 100 },
    { "Sidechain Listen", 100 },
    { "Bypass", 100 },
} };

juce::ParameterID makeParameterId (int row)
{
    // The row must lie in 0 to numParameters - 1.
    const auto& entry = parameterIdTable[static_cast<size_t> (row)];
    return { entry.id, entry.versionHint };
}

namespace
{
// The gain skew puts 0 dB at the middle of the -60 to 12 dB travel.
const float gainSkew = static_cast<float> (std::log (0.5) / std::log (60.0 / 72.0));
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : parameterSpecs)
    {
        const auto id = makeParameterId (spec.row);

        if (spec.isSwitch())
        {
            // A switch's display name is its ID string, and its default is on when the spec's
            // default exceeds 0.5.
            layout.add (std::make_unique<juce::AudioParameterBool> (
                id, id.getParamID(), spec.defaultValue > 0.5f,
                juce::AudioParameterBoolAttributes().withAutomatable (spec.automatable)));
            continue;
        }

        // 0 dB lies 60/72 of the way up the -60 to 12 dB range; raised to this skew of about 3.8,
        // that proportion becomes 0.5.
        const auto skew = spec.skew == ParameterSkew::gain ? gainSkew : 1.0f;
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            id, spec.name, juce::NormalisableRange<float> (spec.start, spec.end, 0.1f, skew, false), spec.defaultValue,
            juce::AudioParameterFloatAttributes().withLabel (spec.label).withAutomatable (spec.automatable)));
    }

    return layout;
}
