#pragma once

#include "editor/ShadowPainter.h"
#include "editor/meters/LevelHistoryCurve.h"
#include "editor/meters/LevelHistorySnapshot.h"

#include <juce_graphics/juce_graphics.h>

// The input and output peak curves across the upper half of the editor: a translucent area
// under each, an optional glow and the line itself, input in the primary accent and output
// in the secondary one. Message thread only.
class LevelHistoryDisplay final
{
public:
    void draw (juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
               const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<float> editorBounds, float unit, bool glow);

private:
    struct CurveStyle
    {
        juce::Colour colour;
        float strokeWidth;
    };

    static void drawCurve (juce::Graphics& g, const LevelHistoryCurve& shape, const LevelHistoryCurve::Vertices& vertices,
                           const CurveStyle& style, ShadowPainter* glowPainter, float unit);

    LevelHistorySnapshot snapshot;
    ShadowPainter inputGlow;
    ShadowPainter outputGlow;
};
