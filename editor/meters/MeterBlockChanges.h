#pragma once

#include "editor/meters/MeterBlockPainter.h"

#include <juce_graphics/juce_graphics.h>

// Where the meter block's picture differs between two sets of values: the rows of a meter
// whose lit bars differ, with the reach of their glow, and a gain meter with its threshold mark
// when its threshold moved. Values that light the same bars change no pixel.
namespace MeterBlockChanges
{
juce::RectangleList<int> changedAreas (juce::Rectangle<float> blockBounds, float unit, const MeterBlockValues& before,
                                       const MeterBlockValues& after);
}
