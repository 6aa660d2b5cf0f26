#pragma once

#include <juce_graphics/juce_graphics.h>

// The shape of one level-history curve across the editor: oldest point at the left edge,
// peaks rising from a baseline a little below the middle, closed back to the baseline at
// the right edge.
class LevelHistoryCurve final
{
public:
    LevelHistoryCurve (float editorWidth, float editorHeight, float unit) noexcept;

    float getBaseline() const noexcept { return baseline; }

    // The open curve through numPoints linear peak values; at least two points.
    juce::Path makeCurve (const float* points, int numPoints) const;

    // The curve closed along the baseline, for the translucent fill under it.
    juce::Path makeArea (const juce::Path& curve) const;

private:
    float width;
    float height;
    float baseline;
    float amplitude;
};
