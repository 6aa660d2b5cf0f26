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
    // Takes the histories for the next frame and gives where its picture will differ from the
    // last frame's (or from what the one paint before the first frame showed), or all of
    // historyArea when that is not known. Paints show the last frame's histories, so what a frame
    // repaints is what changed.
    juce::Rectangle<int> advanceFrame (const LevelHistorySnapshot::History& inputHistory,
                                       const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<int> historyArea,
                                       int editorHeight, float unit);

    // Brings the picture up to the last frame's histories, or to the processor's before the
    // first frame; false, leaving it as it was, when the paint shows none of the editor.
    bool update (const juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
                 const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<float> editorBounds, float unit, bool glow);

    void draw (juce::Graphics& g) { layer.draw (g); }

    // update, then draw.
    void draw (juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
               const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<float> editorBounds, float unit, bool glow);

    // Where the picture covers the editor's pixels one to one, plain background included.
    juce::Rectangle<int> getOpaqueArea() const noexcept { return layer.getOpaqueArea(); }

    juce::Image getUnscaledPicture() const { return layer.getUnscaledPicture(); }

    const LevelHistoryLayer& getLayer() const noexcept { return layer; }

private:
    LevelHistorySnapshot snapshot;
    LevelHistorySnapshot frame;
    bool hasFrame = false;
    int paintsBeforeFirstFrame = 0;
    LevelHistoryLayer layer;
};
