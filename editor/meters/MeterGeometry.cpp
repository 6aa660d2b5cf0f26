/*
 * Turns a meter rectangle and a value into bar rectangles using MeterScale's counts. Level bars
 * stack up from the bottom edge; gain bars extend from the threshold line.
 */
#include "editor/meters/MeterGeometry.h"

#include <algorithm>

LevelMeterGeometry::LevelMeterGeometry (juce::Rectangle<float> meterBounds, float level) noexcept
    : bounds (meterBounds)
    , barCount (MeterScale::levelSegmentCount (meterBounds.getHeight(), level))
{
}

juce::Rectangle<float> LevelMeterGeometry::getBar (int index) const noexcept
{
    // Bar i's top is bottom - 3i and it is two pixels high, leaving one empty pixel below it. With
    // bottom 100, bar 1 spans 97 to 99 and bar 2 spans 94 to 96.
    return { bounds.getX(), bounds.getBottom() - MeterScale::barPitch * static_cast<float> (index), bounds.getWidth(),
             MeterScale::barHeight };
}

juce::Rectangle<float> LevelMeterGeometry::getLitArea() const noexcept
{
    // The height is a full pitch per bar, so the top matches the highest bar's top; 4 bars give 12
    // pixels up from the bottom.
    const auto height = MeterScale::barPitch * static_cast<float> (barCount);
    return { bounds.getX(), bounds.getBottom() - height, bounds.getWidth(), height };
}

GainMeterGeometry::GainMeterGeometry (juce::Rectangle<float> meterBounds, float gainDb, float thresholdProportion) noexcept
    : bounds (meterBounds)
    , bars (MeterScale::gainBarsFor (meterBounds.getHeight(), gainDb))
    , thresholdY ((1.0f - thresholdProportion) * meterBounds.getHeight() + meterBounds.getY())
{
}

juce::Rectangle<float> GainMeterGeometry::getLitArea() const noexcept
{
    // Each span is capped at the distance to the meter edge in its direction, matching forEachBar,
    // which drops bars that would leave the meter.
    const auto span = MeterScale::barPitch * static_cast<float> (bars.count);

    if (bars.downward)
        return { bounds.getX(), thresholdY, bounds.getWidth(), std::min (bounds.getBottom() - thresholdY, span) };

    const auto height = std::min (thresholdY - bounds.getY(), span);
    return { bounds.getX(), thresholdY - height, bounds.getWidth(), height };
}
