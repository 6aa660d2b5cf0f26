/*
 * Checks EditorLayout's size arithmetic without building an editor: the opening size clamped to
 * the 600 to 1800 width range with a third of the width as height, the nearest allowed size for
 * whatever size a host hands, and the float areas and integer repaint areas derived from a unit of
 * one hundredth of the width.
 */
#include "editor/EditorLayout.h"

#include "tests/editor/RectangleExpectations.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
TEST (EditorLayout, OpensWithinTheSizeRange)
{
    struct Case
    {
        int storedWidth;
        int width, height;
    };
    // Widths below 600, including zero, negatives and INT_MIN, open at 600 by 200; widths above
    // 1800, including INT_MAX, open at 1800 by 600; in between, height is width / 3 rounded down,
    // so 1000 and 1001 both give 333.
    const Case cases[] = {
        { 0, 600, 200 },     { -300, 600, 200 },     { 599, 600, 200 },     { 600, 600, 200 },
        { 900, 900, 300 },   { 1000, 1000, 333 },    { 1001, 1001, 333 },   { 1800, 1800, 600 },
        { 5000, 1800, 600 }, { INT_MAX, 1800, 600 }, { INT_MIN, 600, 200 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.storedWidth);
        const auto bounds = EditorLayout::openingBounds (c.storedWidth);
        EXPECT_EQ (bounds.getWidth(), c.width);
        EXPECT_EQ (bounds.getHeight(), c.height);
    }
}

// A host may hand any size: an allowed one is kept, any other becomes the largest allowed
// size within it, or the smallest allowed size.
TEST (EditorLayout, NearestAllowedSizeFitsWithinWhatTheHostHands)
{
    struct Case
    {
        int width, height;
        int allowedWidth, allowedHeight;
    };
    // Worked cases: 1900 by 366 is too wide for its height, so the width drops to 366 * 3 = 1098;
    // 1700 by 666 is too tall, so the height drops to 567 at that width; 1002 by 333 becomes 999
    // by 333; anything below 600 by 200 in either direction becomes 600 by 200.
    const Case cases[] = {
        { 900, 300, 900, 300 },   { 1000, 333, 1000, 333 }, { 1001, 334, 1001, 334 },  { 1002, 333, 999, 333 },
        { 1900, 366, 1098, 366 }, { 1700, 666, 1700, 567 }, { 5000, 5000, 1800, 600 }, { 100, 100, 600, 200 },
        { 1200, 401, 1200, 400 }, { 1200, 300, 900, 300 },  { 900, 400, 900, 300 },    { 1800, 601, 1800, 600 },
        { 599, 200, 600, 200 },   { 0, 0, 600, 200 },       { -5, -5, 600, 200 },      { INT_MAX, INT_MAX, 1800, 600 },
        { 1200, 100, 600, 200 },  { 300, 900, 600, 200 },   { 1000, 336, 1000, 334 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + "x" + juce::String (c.height));
        const auto allowed = EditorLayout::nearestAllowedBounds (c.width, c.height);
        EXPECT_EQ (allowed, juce::Rectangle<int> (c.allowedWidth, c.allowedHeight));
        EXPECT_TRUE (EditorLayout::isAllowedSize (allowed.getWidth(), allowed.getHeight()));
        // A size counts as allowed exactly when it maps onto itself.
        EXPECT_EQ (EditorLayout::isAllowedSize (c.width, c.height), allowed == juce::Rectangle<int> (c.width, c.height));
    }

    // Every allowed size keeps itself.
    for (int width = EditorLayout::minimumWidth; width <= EditorLayout::maximumWidth; ++width)
        for (int height = width / 3 - 1; height <= width / 3 + 2; ++height)
            if (EditorLayout::isAllowedSize (width, height))
            {
                // Heights from width / 3 - 1 to width / 3 + 2 are tried at each width; ASSERT
                // stops at the first failure instead of reporting thousands.
                ASSERT_EQ (EditorLayout::nearestAllowedBounds (width, height), juce::Rectangle<int> (width, height));
            }
}

TEST (EditorLayout, FloatAreasAndRepaintAreasAt900)
{
    // At 900 by 300 the unit is 9, so the preset bar starts 35 units across and 1 unit down and is
    // 30 by 3 units, with each arrow one 3-unit square at its ends.
    const auto layout = EditorLayout::compute (900, 300);

    EXPECT_FLOAT_EQ (layout.unit, 9.0f);
    expectRectangleNear (layout.presetBar, { 315.0f, 9.0f, 270.0f, 27.0f });
    expectRectangleNear (layout.prevArrow, { 315.0f, 9.0f, 27.0f, 27.0f });
    expectRectangleNear (layout.nextArrow, { 558.0f, 9.0f, 27.0f, 27.0f });
    expectRectangleNear (layout.meterBlock, { 472.5f, 195.75f, 202.5f, 76.5f });
    // Repaint areas are whole-pixel rectangles; the meter's spans 463 to 683 around the float
    // block's 472.5 to 675, covering more than the block itself.
    EXPECT_EQ (layout.historyRepaintArea, juce::Rectangle<int> (0, 0, 900, 195));
    EXPECT_EQ (layout.meterRepaintArea, juce::Rectangle<int> (463, 187, 220, 94));

    EXPECT_FLOAT_EQ (layout.gainsLabelX, 301.5f);
    EXPECT_FLOAT_EQ (layout.gainsLabelWidth, 153.0f);
    EXPECT_FLOAT_EQ (layout.strengthLabelX, 693.0f);
    EXPECT_FLOAT_EQ (layout.strengthLabelWidth, 99.0f);
}

TEST (EditorLayout, UnitAndKnobGroupsFollowTheWidth)
{
    for (const auto width : { 600, 900, 1000, 1200, 1800 })
    {
        SCOPED_TRACE (width);
        // Height is width / 3 in integers, so 1000 lays out at 1000 by 333 and the browser area is
        // exactly the whole editor.
        const auto layout = EditorLayout::compute (width, width / 3);
        EXPECT_NEAR (layout.unit, (float) width / 100.0f, 1.0e-4f);
        EXPECT_EQ (layout.presetManager, juce::Rectangle<int> (0, 0, width, width / 3));

        // Depth and time touch; the other groups are a gap apart.
        EXPECT_LE (std::abs (layout.depthKnob.getRight() - layout.timeKnob.getX()), 1);
        EXPECT_GT (layout.lowKnob.getX() - layout.timeKnob.getRight(), 0);
    }
}
} // namespace
