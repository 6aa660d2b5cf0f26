#pragma once

#include <juce_graphics/juce_graphics.h>

// Segment arithmetic shared by the level and gain meters: bars two pixels high on a
// three-pixel pitch, whatever the editor's size.
namespace MeterScale
{
constexpr float barPitch = 3.0f;
constexpr float barHeight = 2.0f;
constexpr float floorDb = -60.0f;
constexpr float gainRangeDb = 24.0f;

// Linear level in dB, -60 for anything below 0.001 and at most 0.
float levelToMeterDb (float level) noexcept;

// How many bars a level lights in a meter of the given height.
int levelSegmentCount (float meterHeight, float level) noexcept;

// Bars available on each side of a gain meter's threshold line.
int gainSlotsPerDirection (float meterHeight) noexcept;

struct GainBars
{
    bool downward = false;
    int count = 0;
};

// Direction and number of bars for a gain change; 0 dB counts as upward with no bars.
GainBars gainBarsFor (float meterHeight, float gainDb) noexcept;
} // namespace MeterScale
