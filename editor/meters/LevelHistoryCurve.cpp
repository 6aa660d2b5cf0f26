#include "editor/meters/LevelHistoryCurve.h"

LevelHistoryCurve::LevelHistoryCurve (float editorWidth, float editorHeight, float unit) noexcept
    : width (editorWidth)
    , height (editorHeight)
    , baseline (0.5f * editorHeight + 4.0f * unit)
    , amplitude (0.45f * editorHeight)
{
}

juce::Path LevelHistoryCurve::makeCurve (const float* points, int numPoints) const
{
    juce::Path curve;
    curve.preallocateSpace (3 * (numPoints + 2));
    curve.startNewSubPath (0.0f, baseline);

    const auto step = width / static_cast<float> (numPoints);

    for (int i = 0; i < numPoints; ++i)
        curve.lineTo (static_cast<float> (i) * step, juce::jlimit (0.0f, height, baseline - amplitude * points[i]));

    curve.lineTo (width, baseline);
    return curve;
}

juce::Path LevelHistoryCurve::makeArea (const juce::Path& curve) const
{
    auto area = curve;
    area.lineTo (width, baseline);
    area.lineTo (0.0f, baseline);
    area.closeSubPath();
    return area;
}
