/*
 * Finds the rows of the history area that a new frame can change. The higher of the two snapshots'
 * curve peaks, raised by the reach of the line and glow, sets the top, and the area is returned
 * from there down to its bottom.
 */
#include "editor/meters/LevelHistoryChanges.h"

#include "editor/ShadowPainter.h"
#include "editor/meters/LevelHistoryCurve.h"

#include <cmath>

namespace
{
// Gives the smallest y, which is the highest point on screen, among the curve's vertices. It
// starts from the baseline, so a curve that never rises gives the baseline.
float highestVertex (const LevelHistoryCurve& curve, const float* points, int numPoints)
{
    auto top = curve.getBaseline();

    for (const auto& vertex : curve.makeVertices (points, numPoints))
        top = juce::jmin (top, vertex.y);

    return top;
}

float highestVertex (const LevelHistoryCurve& curve, const LevelHistorySnapshot& snapshot)
{
    // Fewer than two points draw no curve in the layer, so nothing rises above the baseline.
    if (snapshot.size() < 2)
        return curve.getBaseline();

    return juce::jmin (highestVertex (curve, snapshot.getInputPoints(), snapshot.size()),
                       highestVertex (curve, snapshot.getOutputPoints(), snapshot.size()));
}
} // namespace

namespace LevelHistoryChanges
{
juce::Rectangle<int> changedArea (juce::Rectangle<int> historyArea, int editorHeight, float unit,
                                  const LevelHistorySnapshot& before, const LevelHistorySnapshot& after)
{
    const LevelHistoryCurve curve ((float) historyArea.getWidth(), (float) editorHeight, unit);

    // The glow of a unit's radius beyond the line; the rest covers the line's width, its curved
    // joints and the resampling of a scaled picture.
    const auto reach = (float) ShadowPainter::getReachAtAnyScale ((int) unit, 0) + 0.5f * unit + 2.0f;
    const auto peak = juce::jmin (highestVertex (curve, before), highestVertex (curve, after));
    const auto top = juce::jlimit (historyArea.getY(), historyArea.getBottom(), (int) std::floor (peak - reach));

    return historyArea.withTop (top);
}
} // namespace LevelHistoryChanges
