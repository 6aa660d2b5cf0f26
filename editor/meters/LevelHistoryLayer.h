#pragma once

#include "editor/ShadowPainter.h"
#include "editor/meters/LevelHistoryCurve.h"
#include "editor/meters/LevelHistorySnapshot.h"

#include <juce_graphics/juce_graphics.h>

// The two level-history curves kept as a picture from frame to frame. The history moves by
// whole points, so the picture is held at a whole number of pixels per point: it scrolls by
// whole pixels, only the strips at its two ends are drawn again (their glow with the blur's
// reach), and it is scaled onto the editor once per frame, so a width that is not a multiple
// of the point count neither drifts nor shimmers. The picture holds the editor's plain
// background under the curves, so it is copied rather than blended. Message thread only.
class LevelHistoryLayer final
{
public:
    // Everything besides the points that decides the picture.
    struct Look
    {
        int editorWidth = 0;
        int editorHeight = 0;
        float unit = 0.0f;
        float pixelScale = 1.0f; // physical pixels per logical pixel where the layer is drawn
        bool glow = false;
        juce::Colour background;
        juce::Colour inputColour;
        juce::Colour outputColour;

        bool operator== (const Look& other) const noexcept;
    };

    // Brings the picture up to the snapshot: moves it by the points added since the last
    // update and draws the strips that changed, or draws it whole when the look or the number
    // of points changed or the snapshot does not continue the last one.
    void update (const LevelHistorySnapshot& snapshot, const Look& newLook);

    // Draws the picture from the editor's top-left corner, scaled to the editor's size.
    void draw (juce::Graphics& g) const;

    // The part of the editor the picture covers pixel for pixel, plain background included;
    // empty when there is none or the picture is scaled (its edges then cover pixels in part).
    juce::Rectangle<int> getOpaqueArea() const noexcept;

    // The picture when draw copies it pixel for pixel at the context's own scale (no scaling at
    // all), for a caller that copies it itself; invalid otherwise.
    juce::Image getUnscaledPicture() const;

    // Layer columns drawn by the last update; lets tests and the benchmark see what a frame costs.
    int getColumnsDrawnLastUpdate() const noexcept { return columnsDrawn; }
    juce::Rectangle<int> getLayerBounds() const noexcept { return layer.getBounds(); }

private:
    struct CurveStyle
    {
        juce::Colour colour;
        float strokeWidth;
    };

    void allocate();
    int findShift (const LevelHistorySnapshot& snapshot) const;
    void scroll (int points);
    void redraw (int firstColumn, int endColumn);
    void drawStrip (int firstColumn, int endColumn);
    void drawCurve (juce::Graphics& g, const LevelHistoryCurve::Vertices& vertices, size_t first, size_t last,
                    const CurveStyle& style, ShadowPainter& glowPainter);

    Look look;
    LevelHistorySnapshot drawn;
    LevelHistoryCurve shape { 0.0f, 0.0f, 0.0f };
    LevelHistoryCurve::Vertices inputVertices, outputVertices;

    juce::Image layer;
    int pixelsPerPoint = 1;
    float layerScale = 1.0f; // layer pixels per logical editor pixel
    int reach = 0;           // layer pixels beyond a point's neighbours that its line, fill and glow touch
    int gridPhase = 0;       // keeps the glow's half-resolution grid on the same pixels as the picture moves
    int columnsDrawn = 0;

    ShadowPainter inputGlow;
    ShadowPainter outputGlow;
};
