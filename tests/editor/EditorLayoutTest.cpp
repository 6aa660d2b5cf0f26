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

TEST (EditorLayout, FloatAreasAndRepaintAreasAt900)
{
    const auto layout = EditorLayout::compute (900, 300);

    EXPECT_FLOAT_EQ (layout.unit, 9.0f);
    expectRectangleNear (layout.presetBar, { 315.0f, 9.0f, 270.0f, 27.0f });
    expectRectangleNear (layout.prevArrow, { 315.0f, 9.0f, 27.0f, 27.0f });
    expectRectangleNear (layout.nextArrow, { 558.0f, 9.0f, 27.0f, 27.0f });
    expectRectangleNear (layout.meterBlock, { 472.5f, 195.75f, 202.5f, 76.5f });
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
        const auto layout = EditorLayout::compute (width, width / 3);
        EXPECT_NEAR (layout.unit, (float) width / 100.0f, 1.0e-4f);
        EXPECT_EQ (layout.presetManager, juce::Rectangle<int> (0, 0, width, width / 3));

        // Depth and time touch; the other groups are a gap apart.
        EXPECT_LE (std::abs (layout.depthKnob.getRight() - layout.timeKnob.getX()), 1);
        EXPECT_GT (layout.lowKnob.getX() - layout.timeKnob.getRight(), 0);
    }
}
} // namespace
