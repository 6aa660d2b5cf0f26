#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// One row of the fixed parameter table: its ID and the version hint given to the host.
struct ParameterIdEntry
{
    const char* id;
    int versionHint;
};

inline constexpr int numParameters = 15;
inline constexpr int numSmoothedParameters = 12;

// The row index is the parameter's number everywhere: layout order, listener
// registration, parameterChanged and the editor's controls.
extern const std::array<ParameterIdEntry, numParameters> parameterIdTable;

// Rows of parameterIdTable.
enum ParameterRow
{
    rowDepth,
    rowTime,
    rowDownAmount,
    rowUpAmount,
    rowLowLevel,
    rowMidLevel,
    rowHighLevel,
    rowInputGain,
    rowOutputGain,
    rowLowThreshold,
    rowMidThreshold,
    rowHighThreshold,
    rowSidechainExt,
    rowSidechainListen,
    rowBypass
};

// Slots of the smoothers and raw values; gains come before the band levels here.
enum SmootherSlot
{
    slotDepth,
    slotTime,
    slotDownAmount,
    slotUpAmount,
    slotInputGain,
    slotOutputGain,
    slotLowLevel,
    slotMidLevel,
    slotHighLevel,
    slotLowThreshold,
    slotMidThreshold,
    slotHighThreshold
};

// Where a parameter's value goes in the processor.
enum class ParameterTarget
{
    smoother,
    smootherAndDucker, // also moves the sidechain ducker's settings
    sidechainExternal,
    sidechainListen,
    bypass
};

enum class ParameterSkew
{
    linear,
    gain // 0 dB at the middle of the travel
};

constexpr int noSmootherSlot = -1;

// Everything about one parameter but its ID. Switches have no range, skew or label.
struct ParameterSpec
{
    ParameterRow row;
    const char* name;
    float start, end;
    ParameterSkew skew;
    float defaultValue;
    const char* label;
    int slot;
    // The smoother holds the value divided by this: percentages become fractions.
    float divisor;
    ParameterTarget target;
    bool automatable;

    constexpr bool isSwitch() const noexcept { return slot == noSmootherSlot; }
};

inline constexpr std::array<ParameterSpec, numParameters> parameterSpecs { {
    // clang-format off
    // row                 name              start    end    skew                  default  label  slot               divisor  target                              automatable
    { rowDepth,           "Depth",           0.0f,  100.0f, ParameterSkew::linear,  50.0f, "%",  slotDepth,          100.0f, ParameterTarget::smootherAndDucker, true },
    { rowTime,            "Time",            0.0f,  100.0f, ParameterSkew::linear,  50.0f, "%",  slotTime,           100.0f, ParameterTarget::smootherAndDucker, true },
    { rowDownAmount,      "Down",            0.0f,  100.0f, ParameterSkew::linear,  50.0f, "%",  slotDownAmount,     100.0f, ParameterTarget::smoother,          true },
    { rowUpAmount,        "Up",              0.0f,  100.0f, ParameterSkew::linear,  50.0f, "%",  slotUpAmount,       100.0f, ParameterTarget::smoother,          true },
    { rowLowLevel,        "Low",           -12.0f,   12.0f, ParameterSkew::linear,   0.0f, "dB", slotLowLevel,         1.0f, ParameterTarget::smoother,          true },
    { rowMidLevel,        "Mid",           -12.0f,   12.0f, ParameterSkew::linear,   0.0f, "dB", slotMidLevel,         1.0f, ParameterTarget::smoother,          true },
    { rowHighLevel,       "High",          -12.0f,   12.0f, ParameterSkew::linear,   0.0f, "dB", slotHighLevel,        1.0f, ParameterTarget::smoother,          true },
    { rowInputGain,       "Input",         -60.0f,   12.0f, ParameterSkew::gain,     0.0f, "dB", slotInputGain,        1.0f, ParameterTarget::smoother,          true },
    { rowOutputGain,      "Output",        -60.0f,   12.0f, ParameterSkew::gain,     0.0f, "dB", slotOutputGain,       1.0f, ParameterTarget::smoother,          true },
    { rowLowThreshold,    "Low Threshold", -60.0f,    0.0f, ParameterSkew::linear, -30.0f, "dB", slotLowThreshold,     1.0f, ParameterTarget::smoother,          true },
    { rowMidThreshold,    "Mid Threshold", -60.0f,    0.0f, ParameterSkew::linear, -30.0f, "dB", slotMidThreshold,     1.0f, ParameterTarget::smoother,          true },
    { rowHighThreshold,   "High Threshold",-60.0f,    0.0f, ParameterSkew::linear, -30.0f, "dB", slotHighThreshold,    1.0f, ParameterTarget::smoother,          true },
    { rowSidechainExt,    nullptr,           0.0f,    1.0f, ParameterSkew::linear,   0.0f, "",   noSmootherSlot,       1.0f, ParameterTarget::sidechainExternal, true },
    { rowSidechainListen, nullptr,           0.0f,    1.0f, ParameterSkew::linear,   0.0f, "",   noSmootherSlot,       1.0f, ParameterTarget::sidechainListen,   false },
    { rowBypass,          nullptr,           0.0f,    1.0f, ParameterSkew::linear,   0.0f, "",   noSmootherSlot,       1.0f, ParameterTarget::bypass,            true },
    // clang-format on
} };

namespace parameter_table_checks
{
constexpr bool rowsAreInRowOrder()
{
    for (int row = 0; row < numParameters; ++row)
        if (parameterSpecs[static_cast<size_t> (row)].row != row)
            return false;

    return true;
}

// Every smoother slot belongs to exactly one parameter, and only smoothed parameters have one.
constexpr bool everySlotIsTakenOnce()
{
    for (int slot = 0; slot < numSmoothedParameters; ++slot)
    {
        int owners = 0;

        for (const auto& spec : parameterSpecs)
            owners += spec.slot == slot ? 1 : 0;

        if (owners != 1)
            return false;
    }

    for (const auto& spec : parameterSpecs)
    {
        const auto smoothed = spec.target == ParameterTarget::smoother || spec.target == ParameterTarget::smootherAndDucker;

        if (smoothed == spec.isSwitch() || spec.slot >= numSmoothedParameters || spec.divisor == 0.0f)
            return false;
    }

    return true;
}

// Smoothed parameters come first: the layout and the host see them in row order.
constexpr bool switchesComeLast()
{
    for (int row = 0; row < numSmoothedParameters; ++row)
        if (parameterSpecs[static_cast<size_t> (row)].isSwitch())
            return false;

    return true;
}

static_assert (rowsAreInRowOrder(), "parameterSpecs rows must follow ParameterRow");
static_assert (everySlotIsTakenOnce(), "each smoother slot must belong to exactly one smoothed parameter");
static_assert (switchesComeLast(), "smoothed parameters take the first rows");
} // namespace parameter_table_checks

// The smoother slot's value for the parameter's default, as the processor starts with it.
constexpr float smootherDefault (int slot) noexcept
{
    for (const auto& spec : parameterSpecs)
        if (spec.slot == slot)
            return spec.defaultValue / spec.divisor;

    return 0.0f;
}

juce::ParameterID makeParameterId (int row);

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
