#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

// The shape of one level-history curve across the editor: oldest point at the left edge,
// peaks rising from a baseline a little below the middle, back to the baseline at the right
// edge. The line and the area under it are handed out for a stretch of vertices, so that a
// narrow strip of the display is drawn from a short path.
class LevelHistoryCurve final
{
public:
    using Vertices = std::vector<juce::Point<float>>;

    LevelHistoryCurve (float editorWidth, float editorHeight, float unit) noexcept;

    float getBaseline() const noexcept { return baseline; }

    // From the baseline at the left edge through numPoints linear peak values (at least two)
    // to the baseline at the right edge.
    Vertices makeVertices (const float* points, int numPoints) const;

    // The area between the curve and the baseline under vertices first to last.
    juce::Path makeArea (const Vertices& vertices, size_t first, size_t last) const;

    // The open line through vertices first to last.
    static juce::Path makeLine (const Vertices& vertices, size_t first, size_t last);

private:
    float width;
    float height;
    float baseline;
    float amplitude;
};
