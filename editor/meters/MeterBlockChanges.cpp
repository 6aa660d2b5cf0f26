#include "editor/meters/MeterBlockChanges.h"

#include "editor/meters/MeterBlockLayout.h"
#include "editor/meters/MeterGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
// The rows from top to bottom across a meter's glow area, with the glow's reach above and below.
juce::Rectangle<int> rowsOf (const MeterBlockLayout& layout, juce::Rectangle<float> meter, float top, float bottom)
{
    const auto glowArea = layout.getGlowArea (meter);
    const auto reach = (float) layout.glowReach;
    const auto rows = juce::Rectangle<float>::leftTopRightBottom ((float) glowArea.getX(), top - reach,
                                                                  (float) glowArea.getRight(), bottom + reach);
    return glowArea.getIntersection (rows.getSmallestIntegerContainer());
}

// Where two lit areas growing from the same edge differ: between their far ends. Otherwise (one
// is empty, or they grow from the line in opposite directions) both are.
juce::Rectangle<float> differenceSpan (juce::Rectangle<float> before, juce::Rectangle<float> after)
{
    if (before.isEmpty() || after.isEmpty())
        return before.isEmpty() ? after : before;

    if (before.getY() == after.getY())
        return { before.getX(), std::min (before.getBottom(), after.getBottom()), before.getWidth(),
                 std::abs (before.getBottom() - after.getBottom()) };

    if (before.getBottom() == after.getBottom())
        return { before.getX(), std::min (before.getY(), after.getY()), before.getWidth(),
                 std::abs (before.getY() - after.getY()) };

    return before.getUnion (after);
}
} // namespace

namespace MeterBlockChanges
{
juce::RectangleList<int> changedAreas (juce::Rectangle<float> blockBounds, float unit, const MeterBlockValues& before,
                                       const MeterBlockValues& after)
{
    const MeterBlockLayout layout (blockBounds, unit);
    juce::RectangleList<int> areas;

    // Bars above or below the ones both frames light, and their glow.
    const auto addLevelMeter = [&] (juce::Rectangle<float> meter, float levelBefore, float levelAfter)
    {
        const LevelMeterGeometry litBefore (meter, levelBefore);
        const LevelMeterGeometry litAfter (meter, levelAfter);

        if (litBefore.getBarCount() != litAfter.getBarCount())
        {
            const auto span = differenceSpan (litBefore.getLitArea(), litAfter.getLitArea());
            areas.add (rowsOf (layout, meter, span.getY(), span.getBottom()));
        }
    };

    for (size_t band = 0; band < 3; ++band)
    {
        const auto index = (int) band;
        addLevelMeter (layout.getInputMeter (index), before.inputLevel[band], after.inputLevel[band]);
        addLevelMeter (layout.getOutputMeter (index), before.outputLevel[band], after.outputLevel[band]);

        const auto meter = layout.getGainMeter (index);
        const GainMeterGeometry gainBefore (meter, before.gainDb[band], before.threshold[band]);
        const GainMeterGeometry gainAfter (meter, after.gainDb[band], after.threshold[band]);

        if (before.threshold[band] != after.threshold[band])
        {
            // The mark beside the meter and the line follow the threshold.
            const auto markRight = layout.getThresholdMarkCentre (index, 0.0f).x + 0.25f * unit;
            const auto marks = juce::Rectangle<float>::leftTopRightBottom (meter.getX(), meter.getY() - 0.25f * unit, markRight,
                                                                           meter.getBottom() + 0.25f * unit);
            areas.add (marks.expanded (1.0f).getSmallestIntegerContainer());
        }
        else if (gainBefore.isDownward() != gainAfter.isDownward() || gainBefore.getBarCount() != gainAfter.getBarCount())
        {
            // The gain glow stays inside its meter.
            const auto span = differenceSpan (gainBefore.getLitArea(), gainAfter.getLitArea());
            areas.add (rowsOf (layout, meter, span.getY(), span.getBottom())
                           .getIntersection (meter.expanded (1.0f).getSmallestIntegerContainer()));
        }
    }

    return areas;
}
} // namespace MeterBlockChanges
