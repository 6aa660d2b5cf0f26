#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The shape of one level-history curve across the editor: oldest point at the left edge,
// peaks rising from a baseline a little below the middle, back to the baseline at the right
// edge. The line and the area under it are handed out in narrow pieces: a jagged curve that
// spans the whole width crosses each pixel row many times, and a path's scan-line table grows
// with the crossings of its widest row, so narrow pieces fill far faster than one long path.
class LevelHistoryCurve final
{
public:
    using Vertices = std::vector<juce::Point<float>>;

    // Consecutive pieces share this many segments' worth of vertices.
    static constexpr int segmentsPerPiece = 32;

    LevelHistoryCurve (float editorWidth, float editorHeight, float unit) noexcept;

    float getBaseline() const noexcept { return baseline; }

    // From the baseline at the left edge through numPoints linear peak values (at least two)
    // to the baseline at the right edge.
    Vertices makeVertices (const float* points, int numPoints) const;

    // The area between the curve and the baseline, in slabs side by side.
    std::vector<juce::Path> makeAreaSlabs (const Vertices& vertices) const;

    // The open line in pieces; each piece but the first repeats the segment before it, so
    // that every corner is joined within one piece.
    static std::vector<juce::Path> makeLinePieces (const Vertices& vertices);

private:
    float width;
    float height;
    float baseline;
    float amplitude;
};
