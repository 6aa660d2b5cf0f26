#pragma once

#include "editor/meters/LevelHistorySnapshot.h"

#include <juce_graphics/juce_graphics.h>

// Where the level history's picture differs between two snapshots. Above both curves, with
// the reach of their lines and glow, both pictures show the plain background, so a frame
// changes only the rows from the higher of the two peaks down to the bottom of the history's
// area. Whole rows: a scaled picture lands on the same pixels only where rows are repainted
// whole, and one rectangle keeps the copies under it cheap.
namespace LevelHistoryChanges
{
juce::Rectangle<int> changedArea (juce::Rectangle<int> historyArea, int editorHeight, float unit,
                                  const LevelHistorySnapshot& before, const LevelHistorySnapshot& after);
}
