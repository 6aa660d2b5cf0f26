/*
 * Checks the meter maths against tables of cases: how many level segments a linear level lights,
 * how many gain slots a height holds and how many gain bars a dB value lights, how far each
 * smoothing step moves a value, and where the level and gain geometries put their 2-unit bars
 * inside a meter rectangle. Each table row runs under SCOPED_TRACE, so a failure names its input.
 * barsOf gathers the gain geometry's bars through its forEachBar callback, in the order that
 * callback visits them.
 */
#include "editor/meters/MeterGeometry.h"
#include "editor/meters/MeterScale.h"
#include "editor/meters/MeterSmoothing.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace
{
// A meter six units high at the editor's default unit of 9.
constexpr float meterHeight = 54.0f;

TEST (MeterScale, LevelSegmentsFollowTheDecibelScale)
{
    struct Case
    {
        float level;
        int segments;
    };

    // The expected counts fit a -60 to 0 dB range spread over the 18 segments and rounded down.
    // For example, 0.1 is -20 dB, and (-20 + 60) / 60 × 18 = 12. Likewise 0.5 gives 16.19, so 16,
    // and 0.999 gives just under 18, so 17. Zero, negative and NaN levels light nothing, and
    // levels over 1 stay at 18.
    for (const auto& c : { Case { 0.0f, 0 }, Case { 0.000999f, 0 }, Case { -1.0f, 0 }, Case { 0.001f, 0 }, // -60 dB exactly
                           Case { 0.0011f, 0 }, // -59.2 dB: not yet one segment's worth
                           Case { 0.0032f, 3 }, // -49.9 dB
                           Case { 0.1f, 12 },   // -20 dB
                           Case { 0.5f, 16 },   // -6.02 dB
                           Case { 0.999f, 17 }, // a hair below the top
                           Case { 1.0f, 18 },   // full: every bar
                           Case { 4.0f, 18 },   // over full stays full
                           Case { std::numeric_limits<float>::quiet_NaN(), 0 } })
    {
        SCOPED_TRACE (c.level);
        EXPECT_EQ (MeterScale::levelSegmentCount (meterHeight, c.level), c.segments);
    }
}

TEST (MeterScale, SegmentSlotsAreWholePitchesOfTheHeight)
{
    struct Case
    {
        float height;
        int fullSegments;
        int gainSlots;
    };

    // The expected values fit one segment per 3 units of height and half as many gain slots, both
    // rounded down: 40.5 / 3 = 13.5 gives 13 segments and 6 slots, and 2 units hold no segment.
    for (const auto& c :
         { Case { 54.0f, 18, 9 }, Case { 36.0f, 12, 6 }, Case { 108.0f, 36, 18 }, Case { 40.5f, 13, 6 }, Case { 2.0f, 0, 0 } })
    {
        SCOPED_TRACE (c.height);
        EXPECT_EQ (MeterScale::levelSegmentCount (c.height, 1.0f), c.fullSegments);
        EXPECT_EQ (MeterScale::gainSlotsPerDirection (c.height), c.gainSlots);
    }
}

TEST (MeterScale, GainBarsCountBothWays)
{
    struct Case
    {
        float gainDb;
        bool downward;
        int count;
    };

    // The counts fit 24 dB spread over the nine slots of a 54-unit meter, rounded down and capped.
    // For example, 12 dB gives 12 / 24 × 9 = 4.5, so 4; 2 dB gives 0.75, so 0; and 48 dB stays at
    // 9. Cuts are flagged downward, while zero and NaN give no bars and no downward flag.
    for (const auto& c :
         { Case { 0.0f, false, 0 }, Case { -2.0f, true, 0 }, Case { -2.7f, true, 1 }, Case { -12.0f, true, 4 },
           Case { -24.0f, true, 9 }, Case { -60.0f, true, 9 }, Case { 2.7f, false, 1 }, Case { 12.0f, false, 4 },
           Case { 24.0f, false, 9 }, Case { 48.0f, false, 9 }, Case { std::numeric_limits<float>::quiet_NaN(), false, 0 } })
    {
        SCOPED_TRACE (c.gainDb);
        const auto bars = MeterScale::gainBarsFor (meterHeight, c.gainDb);
        EXPECT_EQ (bars.downward, c.downward);
        EXPECT_EQ (bars.count, c.count);
    }
}

TEST (MeterSmoothing, GainSettlesByAFifthAndLevelsByThreeTenthsPerPaint)
{
    auto gain = 0.0f;
    // Gain moves a fifth of the way to its target on each call: 0 becomes -2.4, then -2.4 + (-12 +
    // 2.4) / 5 = -4.32.
    for (const auto expected : { -2.4f, -4.32f, -5.856f })
    {
        gain = MeterSmoothing::nextGainDb (gain, -12.0f);
        EXPECT_NEAR (gain, expected, 1e-5f);
    }

    auto level = 0.0f;
    // Level moves three tenths of the remaining gap: 0.3, then 0.3 + 0.7 × 0.3 = 0.51.
    for (const auto expected : { 0.3f, 0.51f, 0.657f })
    {
        level = MeterSmoothing::nextLevel (level, 1.0f);
        EXPECT_NEAR (level, expected, 1e-6f);
    }

    // The same fractions hold when falling: 1 toward 0 keeps 0.7, and 10 dB toward 0 keeps 8.
    EXPECT_FLOAT_EQ (MeterSmoothing::nextLevel (1.0f, 0.0f), 0.7f);
    EXPECT_FLOAT_EQ (MeterSmoothing::nextGainDb (10.0f, 0.0f), 8.0f);
}

std::vector<juce::Rectangle<float>> barsOf (const GainMeterGeometry& geometry)
{
    std::vector<juce::Rectangle<float>> bars;
    geometry.forEachBar ([&] (juce::Rectangle<float> bar) { bars.push_back (bar); });
    return bars;
}

TEST (MeterGeometry, LevelBarsRiseFromTheBottomEdge)
{
    // Bars are numbered from 1 at the bottom. Bar 1 sits 3 units above the bottom edge at 154, and
    // bar 18 sits at the top at 100, each 2 high.
    const LevelMeterGeometry full ({ 10.0f, 100.0f, 13.5f, meterHeight }, 1.0f);
    ASSERT_EQ (full.getBarCount(), 18);
    EXPECT_EQ (full.getBar (1), juce::Rectangle<float> (10.0f, 151.0f, 13.5f, 2.0f));
    EXPECT_EQ (full.getBar (18), juce::Rectangle<float> (10.0f, 100.0f, 13.5f, 2.0f));
    EXPECT_EQ (full.getLitArea(), juce::Rectangle<float> (10.0f, 100.0f, 13.5f, 54.0f));

    const LevelMeterGeometry tenth ({ 10.0f, 100.0f, 13.5f, meterHeight }, 0.1f);
    // A level of 0.1 lights 12 segments of 3 units, so the lit area is 36 high and its top is 154
    // - 36 = 118.
    EXPECT_EQ (tenth.getLitArea(), juce::Rectangle<float> (10.0f, 118.0f, 13.5f, 36.0f));
}

TEST (MeterGeometry, GainBarsStartAtTheThresholdLineAndStayInside)
{
    const juce::Rectangle<float> meter { 10.0f, 100.0f, 13.5f, meterHeight };

    struct Case
    {
        const char* name;
        float gainDb;
        float threshold;
        float lineY;
        std::vector<float> barTops;
        juce::Rectangle<float> litArea;
    };

    // The line sits at the meter's top plus (1 - threshold) × 54, so 0.5 gives 127 and 0.25 gives
    // 140.5. Downward bars start at the line and step 3 down, while upward bars start 3 above it.
    // A bar whose 2-unit body would cross the meter's edge is left out, so only four fit from
    // 140.5, since a fifth would end at 154.5. The lit area stops at the edge, so 12 dB up from
    // 105.4 lights only 5.4.
    const Case cases[] = {
        { "down from the middle", -24.0f, 0.5f, 127.0f, { 127, 130, 133, 136, 139, 142, 145, 148, 151 }, { 10, 127, 13.5f, 27 } },
        { "down cut by the bottom", -24.0f, 0.25f, 140.5f, { 140.5f, 143.5f, 146.5f, 149.5f }, { 10, 140.5f, 13.5f, 13.5f } },
        { "down with the line at the bottom", -24.0f, 0.0f, 154.0f, {}, { 10, 154, 13.5f, 0 } },
        { "up from the middle", 24.0f, 0.5f, 127.0f, { 124, 121, 118, 115, 112, 109, 106, 103, 100 }, { 10, 100, 13.5f, 27 } },
        { "up with the line at the top", 24.0f, 1.0f, 100.0f, {}, { 10, 100, 13.5f, 0 } },
        { "up cut by the top", 12.0f, 0.9f, 105.4f, { 102.4f }, { 10, 100, 13.5f, 5.4f } },
        { "no change", 0.0f, 0.5f, 127.0f, {}, { 10, 127, 13.5f, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const GainMeterGeometry geometry (meter, c.gainDb, c.threshold);
        EXPECT_NEAR (geometry.getThresholdY(), c.lineY, 1e-4f);

        const auto bars = barsOf (geometry);
        // ASSERT ends the whole test on a count mismatch, so the loop below never indexes past the
        // expected tops.
        ASSERT_EQ (bars.size(), c.barTops.size());

        for (size_t i = 0; i < bars.size(); ++i)
        {
            EXPECT_NEAR (bars[i].getY(), c.barTops[i], 1e-4f);
            EXPECT_EQ (bars[i].getHeight(), 2.0f);
            EXPECT_EQ (bars[i].getWidth(), 13.5f);
        }

        const auto lit = geometry.getLitArea();
        EXPECT_NEAR (lit.getY(), c.litArea.getY(), 1e-4f);
        EXPECT_NEAR (lit.getHeight(), c.litArea.getHeight(), 1e-4f);
    }
}
} // namespace
