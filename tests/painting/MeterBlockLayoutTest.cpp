/*
 * Checks MeterBlockLayout's geometry against fixed numbers at units 9 and 6, whose expected values
 * differ by exactly the factor 2/3, so the layout must scale linearly with the unit. The first
 * test compares the spacing, the outer meters of each group and the three caption areas. The
 * second test checks, at unit 9, where each gain meter's threshold mark and band letter lie. Every
 * rectangle is compared through one helper.
 */
#include "editor/meters/MeterBlockLayout.h"

#include <gtest/gtest.h>

namespace
{
// Compares each of the four values on its own, so a failure names the one that is off. The 1e-3
// tolerance absorbs float rounding in values such as 513.9.
void expectRectangleNear (juce::Rectangle<float> actual, juce::Rectangle<float> expected)
{
    EXPECT_NEAR (actual.getX(), expected.getX(), 1e-3f);
    EXPECT_NEAR (actual.getY(), expected.getY(), 1e-3f);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 1e-3f);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 1e-3f);
}

TEST (MeterBlockLayout, GroupsSpreadEvenlyAcrossTheBlockAtEverySize)
{
    struct Case
    {
        float unit;
        juce::Rectangle<float> block;
        juce::Rectangle<float> firstInput, lastInput, firstGain, lastGain, firstOutput, lastOutput;
        juce::Rectangle<float> inCaption, threshCaption, outCaption;
    };

    // At unit 9 a meter is 13.5 by 54 (1.5 by 6 units), and the first input meter starts one unit
    // (9) right of the block's left edge at 472.5. Each caption spans its group from the first
    // meter's left edge to the last meter's right edge: 513.9 + 13.5 - 481.5 = 45.9.
    const Case cases[] = {
        // 900 x 300: the gain meters lie under the threshold sliders at x 536, 563 and 590.
        { 9.0f,
          { 472.5f, 195.75f, 202.5f, 76.5f },
          { 481.5f, 209.25f, 13.5f, 54.0f },
          { 513.9f, 209.25f, 13.5f, 54.0f },
          { 536.4f, 209.25f, 13.5f, 54.0f },
          { 590.4f, 209.25f, 13.5f, 54.0f },
          { 620.1f, 209.25f, 13.5f, 54.0f },
          { 652.5f, 209.25f, 13.5f, 54.0f },
          { 481.5f, 265.95f, 45.9f, 9.0f },
          { 536.4f, 265.95f, 67.5f, 9.0f },
          { 620.1f, 265.95f, 45.9f, 9.0f } },
        // 600 x 200
        { 6.0f,
          { 315.0f, 130.5f, 135.0f, 51.0f },
          { 321.0f, 139.5f, 9.0f, 36.0f },
          { 342.6f, 139.5f, 9.0f, 36.0f },
          { 357.6f, 139.5f, 9.0f, 36.0f },
          { 393.6f, 139.5f, 9.0f, 36.0f },
          { 413.4f, 139.5f, 9.0f, 36.0f },
          { 435.0f, 139.5f, 9.0f, 36.0f },
          { 321.0f, 177.3f, 30.6f, 6.0f },
          { 357.6f, 177.3f, 45.0f, 6.0f },
          { 413.4f, 177.3f, 30.6f, 6.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.unit);
        const MeterBlockLayout layout (c.block, c.unit);
        EXPECT_NEAR (layout.spacing, c.unit, 1e-4f);
        expectRectangleNear (layout.getInputMeter (0), c.firstInput);
        expectRectangleNear (layout.getInputMeter (2), c.lastInput);
        expectRectangleNear (layout.getGainMeter (0), c.firstGain);
        expectRectangleNear (layout.getGainMeter (2), c.lastGain);
        expectRectangleNear (layout.getOutputMeter (0), c.firstOutput);
        expectRectangleNear (layout.getOutputMeter (2), c.lastOutput);
        expectRectangleNear (layout.getInputCaptionArea(), c.inCaption);
        expectRectangleNear (layout.getGainCaptionArea(), c.threshCaption);
        expectRectangleNear (layout.getOutputCaptionArea(), c.outCaption);
    }
}

TEST (MeterBlockLayout, ThresholdMarksAndBandLettersSitBesideAndAboveTheirGainMeter)
{
    const MeterBlockLayout layout ({ 472.5f, 195.75f, 202.5f, 76.5f }, 9.0f);

    struct Case
    {
        int band;
        float threshold;
        juce::Point<float> mark;
    };

    // The mark's y runs from the meter's bottom at threshold 0 (209.25 + 54 = 263.25) to its top
    // at threshold 1, with 0.5 halfway at 236.25. Its x sits beside the gain meter: 536.4 + 18.45
    // = 554.85.
    for (const auto& c : { Case { 0, 0.0f, { 554.85f, 263.25f } }, Case { 1, 0.5f, { 581.85f, 236.25f } },
                           Case { 2, 1.0f, { 608.85f, 209.25f } } })
    {
        SCOPED_TRACE (c.band);
        const auto mark = layout.getThresholdMarkCentre (c.band, c.threshold);
        EXPECT_NEAR (mark.x, c.mark.x, 1e-3f);
        EXPECT_NEAR (mark.y, c.mark.y, 1e-3f);

        const auto letter = layout.getBandLetterArea (c.band);
        EXPECT_NEAR (letter.getX(), layout.getGainMeter (c.band).getX(), 1e-3f);
        // The letter sits half a unit (4.5) below the block's top at 195.75. It is as wide as the
        // meter and 0.8 units (7.2) high.
        EXPECT_NEAR (letter.getY(), 200.25f, 1e-3f);
        EXPECT_NEAR (letter.getWidth(), 13.5f, 1e-3f);
        EXPECT_NEAR (letter.getHeight(), 7.2f, 1e-3f);
    }
}
} // namespace
