#include "editor/meters/MeterBlockChanges.h"

#include "editor/meters/MeterBlockLayout.h"
#include "editor/meters/MeterScale.h"

namespace MeterBlockChanges
{
juce::RectangleList<int> changedAreas (juce::Rectangle<float> blockBounds, float unit, const MeterBlockValues& before,
                                       const MeterBlockValues& after)
{
    const MeterBlockLayout layout (blockBounds, unit);
    const auto height = layout.meterHeight;
    juce::RectangleList<int> areas;

    const auto addLevelMeter = [&] (juce::Rectangle<float> meter, float levelBefore, float levelAfter)
    {
        if (MeterScale::levelSegmentCount (height, levelBefore) != MeterScale::levelSegmentCount (height, levelAfter))
            areas.add (layout.getGlowArea (meter));
    };

    for (size_t band = 0; band < 3; ++band)
    {
        const auto index = (int) band;
        addLevelMeter (layout.getInputMeter (index), before.inputLevel[band], after.inputLevel[band]);
        addLevelMeter (layout.getOutputMeter (index), before.outputLevel[band], after.outputLevel[band]);

        const auto barsBefore = MeterScale::gainBarsFor (height, before.gainDb[band]);
        const auto barsAfter = MeterScale::gainBarsFor (height, after.gainDb[band]);

        if (barsBefore.downward != barsAfter.downward || barsBefore.count != barsAfter.count ||
            before.threshold[band] != after.threshold[band])
        {
            // The gain glow stays inside its meter; the mark beside it follows the threshold.
            const auto meter = layout.getGainMeter (index);
            const auto markRight = layout.getThresholdMarkCentre (index, 0.0f).x + 0.25f * unit;
            const auto marks = juce::Rectangle<float>::leftTopRightBottom (meter.getX(), meter.getY() - 0.25f * unit, markRight,
                                                                           meter.getBottom() + 0.25f * unit);
            areas.add (marks.expanded (1.0f).getSmallestIntegerContainer());
        }
    }

    return areas;
}
} // namespace MeterBlockChanges
