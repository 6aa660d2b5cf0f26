/*
 * Checks qf::Slider, a transparent linear vertical control without a text box whose track and
 * thumb rectangles follow its size and value. Its paint info must carry those same rectangles
 * along with the full bounds. Mouse events set the hover and drag flags and move the value, and
 * with an empty painter, paint leaves the image transparent.
 */
#include "editor/controls/Slider.h"
#include "tests/editor/ControlEvents.h"

#include <gtest/gtest.h>

namespace
{
class SliderTest : public testing::Test
{
protected:
    SliderTest()
    {
        // With a range of −60 to 0 and 0 at the top, value 0 puts the thumb at the top inset and
        // −60 at the bottom.
        slider.setRange (-60.0, 0.0);
        slider.setSize (20, 54);
    }

    qf::Slider slider { {}, juce::ParameterID ("Low Threshold", 1) };
};

TEST_F (SliderTest, StartsAsATransparentVerticalControl)
{
    EXPECT_EQ (slider.getComponentID(), "Low Threshold");
    EXPECT_EQ (slider.getSliderStyle(), juce::Slider::LinearVertical);
    EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_FALSE (slider.isOpaque());
    EXPECT_TRUE (slider.isInSliderMode());

    slider.setSliderMode();
    EXPECT_FALSE (slider.isInSliderMode());
}

TEST_F (SliderTest, TrackAndThumbFollowWidthHeightAndValue)
{
    struct Case
    {
        int width, height;
        double value;
        juce::Rectangle<float> track, thumb;
    };
    // w 20: track 0.8 wide at 9.6, inset 0.6; thumb 0.6 high, moving over h - 1.8.
    const Case cases[] = {
        { 20, 54, 0.0, { 9.6f, 0.6f, 0.8f, 52.8f }, { 0.0f, 0.6f, 20.0f, 0.6f } },
        { 20, 54, -60.0, { 9.6f, 0.6f, 0.8f, 52.8f }, { 0.0f, 52.8f, 20.0f, 0.6f } },
        { 20, 54, -30.0, { 9.6f, 0.6f, 0.8f, 52.8f }, { 0.0f, 26.7f, 20.0f, 0.6f } },
        { 100, 200, -15.0, { 48.0f, 3.0f, 4.0f, 194.0f }, { 0.0f, 50.75f, 100.0f, 3.0f } },
    };

    // Everything scales with the width. For 100 × 200 the inset is 3, and the track is 4 wide at
    // (100 − 4) / 2 = 48 and 194 tall. Value −15 is three quarters up, so the thumb's top is 3 +
    // 0.25 × (200 − 9) = 50.75.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        slider.setSize (c.width, c.height);
        slider.setValue (c.value, juce::dontSendNotification);

        const auto track = slider.getTrackBounds();
        const auto thumb = slider.getThumbBounds();
        EXPECT_NEAR (track.getX(), c.track.getX(), 1.0e-4f);
        EXPECT_NEAR (track.getY(), c.track.getY(), 1.0e-4f);
        EXPECT_NEAR (track.getWidth(), c.track.getWidth(), 1.0e-4f);
        EXPECT_NEAR (track.getHeight(), c.track.getHeight(), 1.0e-4f);
        EXPECT_NEAR (thumb.getX(), c.thumb.getX(), 1.0e-4f);
        EXPECT_NEAR (thumb.getY(), c.thumb.getY(), 1.0e-4f);
        EXPECT_NEAR (thumb.getWidth(), c.thumb.getWidth(), 1.0e-4f);
        EXPECT_NEAR (thumb.getHeight(), c.thumb.getHeight(), 1.0e-4f);

        // The paint info must carry exactly the same rectangles, and the whole component as its
        // bounds.
        const auto info = slider.createPaintInfo();
        EXPECT_EQ (info.trackBounds, track);
        EXPECT_EQ (info.thumbBounds, thumb);
        EXPECT_EQ (info.bounds, juce::Rectangle<float> ((float) c.width, (float) c.height));
    }
}

TEST_F (SliderTest, MouseFlagsAndEmptyPainter)
{
    const juce::Point<float> middle { 10.0f, 27.0f };
    slider.setValue (-30.0, juce::dontSendNotification);

    slider.mouseEnter (ControlEvents::make (slider, middle, middle, false));
    slider.mouseDown (ControlEvents::make (slider, middle, middle, true));
    EXPECT_TRUE (slider.createPaintInfo().hovered);
    EXPECT_TRUE (slider.createPaintInfo().dragging);

    // Dragging up from y 27 to y 5 must raise the value above −30 on this vertical slider.
    slider.mouseDrag (ControlEvents::make (slider, { 10.0f, 5.0f }, middle, true));
    slider.mouseUp (ControlEvents::make (slider, { 10.0f, 5.0f }, middle, false));
    slider.mouseExit (ControlEvents::make (slider, { 10.0f, 5.0f }, middle, false));
    EXPECT_FALSE (slider.isHovered());
    EXPECT_FALSE (slider.isDragging());
    EXPECT_GT (slider.getValue(), -30.0);

    // The slider was built with an empty painter, so paint must leave the image transparent where
    // the dragged thumb would sit.
    juce::Image image (juce::Image::ARGB, 20, 54, true);
    juce::Graphics g (image);
    slider.paint (g);
    EXPECT_EQ (image.getPixelAt (10, 5).getAlpha(), 0);
}
} // namespace
