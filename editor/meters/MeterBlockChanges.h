#pragma once

#include "editor/meters/MeterBlockPainter.h"

#include <juce_graphics/juce_graphics.h>

// Where the meter block's picture differs between two sets of values: a level meter whose lit
// bars changed, with the reach of its glow, and a gain meter with its threshold mark when its
// bars or its threshold moved. Values that light the same bars change no pixel.
namespace MeterBlockChanges
{
juce::RectangleList<int> changedAreas (juce::Rectangle<float> blockBounds, float unit, const MeterBlockValues& before,
                                       const MeterBlockValues& after);
}
