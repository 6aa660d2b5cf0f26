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

juce::ParameterID makeParameterId (int row);

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
