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
    // Brings the picture up to the processor's histories; false, leaving it as it was, when
    // the paint shows none of the editor.
    bool update (const juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
                 const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<float> editorBounds, float unit, bool glow);

    void draw (juce::Graphics& g) { layer.draw (g); }

    // update, then draw.
    void draw (juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
               const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<float> editorBounds, float unit, bool glow);

    // Where the picture covers the editor's pixels one to one, plain background included.
    juce::Rectangle<int> getOpaqueArea() const noexcept { return layer.getOpaqueArea(); }

    const LevelHistoryLayer& getLayer() const noexcept { return layer; }

private:
    LevelHistorySnapshot snapshot;
    LevelHistoryLayer layer;
};
