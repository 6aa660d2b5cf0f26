/*
 * Checks qf::Knob, a rotary slider that hands its drawing to a painter callback. The fixture's
 * painter only counts calls and keeps the last KnobPaintInfo, while other tests read
 * createPaintInfo directly. Cases cover the default style and sweep, the angle derived from the
 * range's proportion (including skew), the label falling back to the name, hover and drag flags
 * from mouse events, and a knob with an empty painter that draws nothing yet still turns when
 * dragged.
 */
#include "editor/controls/Knob.h"
#include "tests/editor/ControlEvents.h"

#include <gtest/gtest.h>

namespace
{
constexpr auto pi = juce::MathConstants<float>::pi;

class KnobTest : public testing::Test
{
protected:
    // A 0 to 100 range makes values read as percentages of the sweep; 63 × 81 matches the large
    // knob at unit 9 in the painter tests.
    KnobTest()
    {
        knob.setRange (0.0, 100.0);
        knob.setSize (63, 81);
    }

    int paints = 0;
    qf::KnobPaintInfo lastInfo;
    // The painter draws nothing; it only counts calls and copies what it is handed, so tests can
    // see exactly what paint passes on.
    qf::Knob knob { [this] (juce::Graphics&, const qf::KnobPaintInfo& info)
                    {
                        ++paints;
                        lastInfo = info;
                    },
                    juce::ParameterID ("Depth", 1) };
};

TEST_F (KnobTest, StartsAsARotaryControlWithoutTextBox)
{
    EXPECT_EQ (knob.getComponentID(), "Depth");
    EXPECT_EQ (knob.getParameterID().getVersionHint(), 1);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);

    const auto rotary = knob.getRotaryParameters();
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, 1.2f * pi);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, 2.8f * pi);
    EXPECT_TRUE (rotary.stopAtEnd);

    EXPECT_EQ (knob.style, qf::Knob::standardStyle);
    EXPECT_EQ (knob.accentColour.getARGB(), 0xff4a9effu);
    EXPECT_EQ (knob.trackColour.getARGB(), 0xff2a2a2au);
}

TEST_F (KnobTest, AngleFollowsTheProportionOfTheRange)
{
    struct Case
    {
        double value;
        double skewMidpoint; // 0 keeps the range linear
        float proportion;
        float angle;
    };
    // Angle is startAngle + proportion × 1.6π, e.g. 25 → 0.25 → 1.2π + 0.4π = 1.6π. With the skew
    // midpoint at 10, value 10 maps to proportion 0.5 and so to 2π.
    const Case cases[] = {
        { 0.0, 0.0, 0.0f, 1.2f * pi },   { 100.0, 0.0, 1.0f, 2.8f * pi }, { 50.0, 0.0, 0.5f, 2.0f * pi },
        { 25.0, 0.0, 0.25f, 1.6f * pi }, { 10.0, 10.0, 0.5f, 2.0f * pi }, { 100.0, 10.0, 1.0f, 2.8f * pi },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        // The fixture's knob lasts over all the cases, so the skew is reset to linear before each
        // one.
        knob.setSkewFactor (1.0);
        if (c.skewMidpoint > 0.0)
            knob.setSkewFactorFromMidPoint (c.skewMidpoint);
        knob.setValue (c.value, juce::dontSendNotification);

        const auto info = knob.createPaintInfo();
        EXPECT_NEAR (info.proportion, c.proportion, 1.0e-5f);
        EXPECT_NEAR (info.angle, c.angle, 1.0e-5f);
        EXPECT_FLOAT_EQ (info.startAngle, 1.2f * pi);
        EXPECT_FLOAT_EQ (info.endAngle, 2.8f * pi);
    }
}

TEST_F (KnobTest, PaintInfoCarriesSizeTextsAndColours)
{
    knob.setValue (42.0, juce::dontSendNotification);
    knob.accentColour = juce::Colours::orange;

    auto info = knob.createPaintInfo();
    EXPECT_EQ (info.bounds, juce::Rectangle<float> (0.0f, 0.0f, 63.0f, 81.0f));
    EXPECT_EQ (info.valueText, knob.getTextFromValue (42.0));
    EXPECT_EQ (info.accentColour, juce::Colours::orange);
    EXPECT_EQ (info.trackColour.getARGB(), 0xff2a2a2au);
    EXPECT_FLOAT_EQ (info.scale, 1.0f);

    struct Case
    {
        const char* name;
        const char* label;
        const char* shown;
    };
    // The label wins over the component name, the name fills in when the label is empty, and when
    // both are empty nothing is shown.
    const Case cases[] = { { "", "", "" }, { "Depth name", "", "Depth name" }, { "Depth name", "Depth", "Depth" } };

    for (const auto& c : cases)
    {
        knob.setName (c.name);
        knob.setLabel (c.label);
        EXPECT_EQ (knob.createPaintInfo().label, c.shown);
    }

    knob.setBipolar();
    EXPECT_EQ (knob.createPaintInfo().style, qf::Knob::bipolarStyle);
}

TEST_F (KnobTest, MouseFlagsFollowEnterPressReleaseAndExit)
{
    const juce::Point<float> centre { 30.0f, 30.0f };

    // Events are made at the knob's middle, with the last flag true only for the press; the hover
    // and drag flags must show both on the knob and in its paint info.
    knob.mouseEnter (ControlEvents::make (knob, centre, centre, false));
    EXPECT_TRUE (knob.isHovered());
    EXPECT_TRUE (knob.createPaintInfo().hovered);

    knob.mouseDown (ControlEvents::make (knob, centre, centre, true));
    EXPECT_TRUE (knob.isDragging());
    EXPECT_TRUE (knob.createPaintInfo().dragging);

    knob.mouseUp (ControlEvents::make (knob, centre, centre, false));
    EXPECT_FALSE (knob.isDragging());

    knob.mouseExit (ControlEvents::make (knob, centre, centre, false));
    EXPECT_FALSE (knob.isHovered());
}

TEST (KnobWithoutPainter, PaintsNothingButStillTurns)
{
    // An empty painter function: paint must cope with it and leave every pixel transparent.
    qf::Knob knob ({}, juce::ParameterID ("Time", 1));
    knob.setRange (0.0, 100.0);
    knob.setValue (50.0, juce::dontSendNotification);
    knob.setSize (63, 81);

    juce::Image image (juce::Image::ARGB, 63, 81, true);
    {
        juce::Graphics g (image);
        knob.paint (g);
    }
    // ASSERT ends the test at the first drawn pixel instead of reporting each of the 5103.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0);

    const juce::Point<float> start { 30.0f, 30.0f };
    knob.mouseDown (ControlEvents::make (knob, start, start, true));
    // Dragging 50 pixels upward from the press point must raise the value in the rotary
    // horizontal-vertical drag style.
    knob.mouseDrag (ControlEvents::make (knob, { 30.0f, -20.0f }, start, true));
    knob.mouseUp (ControlEvents::make (knob, { 30.0f, -20.0f }, start, false));
    EXPECT_GT (knob.getValue(), 50.0);
}

TEST_F (KnobTest, PaintHandsTheRecordToThePainter)
{
    // 100 is the top of the range, so the handed info must carry the end angle 2.8π, from exactly
    // one painter call.
    knob.setValue (100.0, juce::dontSendNotification);
    juce::Image image (juce::Image::ARGB, 63, 81, true);
    juce::Graphics g (image);
    knob.paint (g);

    EXPECT_EQ (paints, 1);
    EXPECT_FLOAT_EQ (lastInfo.angle, 2.8f * pi);
}
} // namespace
