/*
 * Builds a curve's vertices from linear peak values and turns a stretch of them into a closed area
 * down to the baseline or an open line; the baseline sits four units below the middle.
 */
#include "editor/meters/LevelHistoryCurve.h"

LevelHistoryCurve::LevelHistoryCurve (float editorWidth, float editorHeight, float unit) noexcept
    : width (editorWidth)
    , height (editorHeight)
    , baseline (0.5f * editorHeight + 4.0f * unit)
    , amplitude (0.45f * editorHeight)
{
}

LevelHistoryCurve::Vertices LevelHistoryCurve::makeVertices (const float* points, int numPoints) const
{
    Vertices vertices;
    vertices.reserve ((size_t) numPoints + 2);
    vertices.emplace_back (0.0f, baseline);

    // Points are spaced width / numPoints apart, so the last one falls a step short of the right
    // edge, where the closing baseline vertex sits; with width 300 and 300 points, point 299 lands
    // at x 299.
    const auto step = width / static_cast<float> (numPoints);

    for (int i = 0; i < numPoints; ++i)
        vertices.emplace_back (static_cast<float> (i) * step, juce::jlimit (0.0f, height, baseline - amplitude * points[i]));

    vertices.emplace_back (width, baseline);
    return vertices;
}

juce::Path LevelHistoryCurve::makeArea (const Vertices& vertices, size_t first, size_t last) const
{
    juce::Path area;
    area.startNewSubPath (vertices[first].x, baseline);

    for (auto i = first; i <= last; ++i)
        area.lineTo (vertices[i]);

    area.lineTo (vertices[last].x, baseline);
    area.closeSubPath();
    return area;
}

juce::Path LevelHistoryCurve::makeLine (const Vertices& vertices, size_t first, size_t last)
{
    juce::Path line;
    line.startNewSubPath (vertices[first]);

    for (auto i = first + 1; i <= last; ++i)
        line.lineTo (vertices[i]);

    return line;
}
