#pragma once

#include "editor/meters/LevelHistoryLayer.h"
#include "editor/meters/LevelHistorySnapshot.h"

#include <juce_graphics/juce_graphics.h>

// The input and output peak curves across the upper half of the editor: a translucent area
// under each, an optional glow and the line itself, input in the primary accent and output
// in the secondary one. The picture is kept between paints and only its changes are drawn.
// Message thread only.
class LevelHistoryDisplay final
{
public:
    // Returns the part of the editor it covered, plain background included.
    juce::Rectangle<int> draw (juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
                               const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<float> editorBounds,
                               float unit, bool glow);

    const LevelHistoryLayer& getLayer() const noexcept { return layer; }

private:
    LevelHistorySnapshot snapshot;
    LevelHistoryLayer layer;
};
