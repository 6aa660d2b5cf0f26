/*
 * Defines the parameters' fixed IDs and builds the host-facing layout. Twelve float parameters
 * come first, in the table's row order, then the three switches as bools. Each parameter's ID
 * comes from parameterIdTable through makeParameterId.
 */
#include "engine/Parameters.h"

#include <cmath>

// Must stay in ParameterRow's order. Every parameter gives the host the same version hint, 100.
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
    // The row is not checked, so it must be between 0 and numParameters - 1.
    const auto& entry = parameterIdTable[static_cast<size_t> (row)];
    return { entry.id, entry.versionHint };
}

namespace
{
struct FloatParameterSpec
{
    const char* name;
    float start, end, skew, defaultValue;
    const char* label;
};

// The gain skew puts 0 dB at the middle of the -60 to 12 dB travel.
const float gainSkew = static_cast<float> (std::log (0.5) / std::log (60.0 / 72.0));

// Indexed by ParameterRow, so these twelve rows must follow the first twelve table rows. The names
// shown here differ from the IDs, for example "Down" against "Down Amount".
const std::array<FloatParameterSpec, numSmoothedParameters> floatParameterSpecs { {
    { "Depth", 0.0f, 100.0f, 1.0f, 50.0f, "%" },
    { "Time", 0.0f, 100.0f, 1.0f, 50.0f, "%" },
    { "Down", 0.0f, 100.0f, 1.0f, 50.0f, "%" },
    { "Up", 0.0f, 100.0f, 1.0f, 50.0f, "%" },
    { "Low", -12.0f, 12.0f, 1.0f, 0.0f, "dB" },
    { "Mid", -12.0f, 12.0f, 1.0f, 0.0f, "dB" },
    { "High", -12.0f, 12.0f, 1.0f, 0.0f, "dB" },
    { "Input", -60.0f, 12.0f, gainSkew, 0.0f, "dB" },
    { "Output", -60.0f, 12.0f, gainSkew, 0.0f, "dB" },
    { "Low Threshold", -60.0f, 0.0f, 1.0f, -30.0f, "dB" },
    { "Mid Threshold", -60.0f, 0.0f, 1.0f, -30.0f, "dB" },
    { "High Threshold", -60.0f, 0.0f, 1.0f, -30.0f, "dB" },
} };
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (int row = 0; row < numSmoothedParameters; ++row)
    {
        const auto& spec = floatParameterSpecs[static_cast<size_t> (row)];
        // Steps of 0.1 with a one-sided skew. The normalised position is ((value - start) / (end -
        // start)) raised to the skew. For the gains, 0 dB gives (60 / 72) ^ 3.80, which is about
        // 0.5. Rows with a skew of 1 are linear.
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            makeParameterId (row), spec.name, juce::NormalisableRange<float> (spec.start, spec.end, 0.1f, spec.skew, false),
            spec.defaultValue, juce::AudioParameterFloatAttributes().withLabel (spec.label)));
    }

    // All three are off by default, and their ID doubles as their name. Only Sidechain Listen is
    // not automatable.
    for (const auto row : { rowSidechainExt, rowSidechainListen, rowBypass })
    {
        const auto id = makeParameterId (row);
        layout.add (std::make_unique<juce::AudioParameterBool> (
            id, id.getParamID(), false, juce::AudioParameterBoolAttributes().withAutomatable (row != rowSidechainListen)));
    }

    return layout;
}
