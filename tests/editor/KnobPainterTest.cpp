/*
 * Checks the standard knob painter, first through the geometry it works out and then through the
 * pixels it draws. computeStandardGeometry is fed paint info from makeInfo plus a unit, and its
 * text box, ring centre and radius, body, value arc start and dot are compared with hand-worked
 * numbers. The fixture paints into transparent images through createStandardPainter, with the
 * processor's glowRenderer flag off by default, and probes areas for any alpha. The last test
 * builds real Knobs with glow on and snapshots them at several units and pixel scales, checking
 * that the glow stays inside the room glowRoom gives.
 */
#include "editor/SharedInterface.h"
#include "editor/ThemeColours.h"
#include "editor/controls/KnobPainter.h"
#include "engine/processor/VexmoorAudioProcessor.h"

#include "tests/editor/RectangleExpectations.h"

#include <gtest/gtest.h>

namespace
{
// Angles follow the rotary convention the expected dots use: zero points straight up and angles
// grow clockwise, so 2π is the top and the sweep runs 1.6π from lower left to lower right.
constexpr auto pi = juce::MathConstants<float>::pi;

// Builds info over a box at the origin with the 1.2π to 2.8π sweep, a fixed caption and value
// text, and textColour as accent, so only size, style and angle vary between cases.
qf::KnobPaintInfo makeInfo (float width, float height, int style, float angle)
{
    qf::KnobPaintInfo info;
    info.bounds = { width, height };
    info.startAngle = 1.2f * pi;
    info.endAngle = 2.8f * pi;
    info.angle = angle;
    info.style = style;
    info.label = "Depth";
    info.valueText = "50.0";
    info.accentColour = textColour;
    return info;
}

TEST (StandardKnobGeometry, FollowsWidthAndUnit)
{
    struct Case
    {
        float width, height, unit;
        int style;
        float angle;
        juce::Rectangle<float> textBox;
        juce::Point<float> centre;
        float radius;
        juce::Rectangle<float> body;
        float valueArcStart;
        juce::Point<float> dotCentre;
    };
    // Trace of the first case: the text box is 2.5 units tall at the bottom (81 − 22.5 = 58.5),
    // the centre is half the width (31.5), the radius is that less half a unit (31.5 − 4.5 = 27),
    // and the body is inset 1.25 units (11.25), so it is 63 − 22.5 = 40.5 wide. The dot sits on
    // the ring a quarter turn back in screen terms, 1.2π − 0.5π = 0.7π.
    const Case cases[] = {
        // Large knob at 900 wide, at its minimum: dot lower left on the ring.
        { 63.0f,
          81.0f,
          9.0f,
          0,
          1.2f * pi,
          { 0.0f, 58.5f, 63.0f, 22.5f },
          { 31.5f, 31.5f },
          27.0f,
          { 11.25f, 11.25f, 40.5f, 40.5f },
          1.2f * pi,
          { 31.5f + 27.0f * std::cos (0.7f * pi), 31.5f + 27.0f * std::sin (0.7f * pi) } },
        // Small bipolar knob in its middle: empty arc from the top centre, dot at the top.
        { 45.0f,
          63.0f,
          9.0f,
          2,
          2.0f * pi,
          { 0.0f, 40.5f, 45.0f, 22.5f },
          { 22.5f, 22.5f },
          18.0f,
          { 11.25f, 11.25f, 22.5f, 22.5f },
          2.0f * pi,
          { 22.5f, 4.5f } },
        // Large knob at 1800 wide at its maximum.
        { 126.0f,
          162.0f,
          18.0f,
          0,
          2.8f * pi,
          { 0.0f, 117.0f, 126.0f, 45.0f },
          { 63.0f, 63.0f },
          54.0f,
          { 22.5f, 22.5f, 81.0f, 81.0f },
          1.2f * pi,
          { 63.0f + 54.0f * std::cos (2.3f * pi), 63.0f + 54.0f * std::sin (2.3f * pi) } },
        // Narrower than the unit: a ring of no size.
        { 5.0f,
          23.0f,
          9.0f,
          0,
          2.0f * pi,
          { 0.0f, 0.5f, 5.0f, 22.5f },
          { 4.5f, 4.5f },
          0.0f,
          { 11.25f, 11.25f, 0.0f, 0.0f },
          1.2f * pi,
          { 4.5f, 4.5f } },
    };

    // In the bipolar case the value arc starts at the top (2π), while the others start at
    // startAngle. The last case expects a radius and body of zero size, with the centre held at
    // half a unit.
    for (const auto& c : cases)
    {
        // Each case has a different width, so the width alone names a failing case.
        SCOPED_TRACE (c.width);
        const auto info = makeInfo (c.width, c.height, c.style, c.angle);
        const auto geometry = KnobPainter::computeStandardGeometry (info, c.unit);

        expectRectangleNear (geometry.textBox, c.textBox);
        EXPECT_NEAR (geometry.centre.x, c.centre.x, 1.0e-3f);
        EXPECT_NEAR (geometry.centre.y, c.centre.y, 1.0e-3f);
        EXPECT_NEAR (geometry.arcRadius, c.radius, 1.0e-3f);
        expectRectangleNear (geometry.body, c.body);
        EXPECT_FLOAT_EQ (geometry.valueArcStart, c.valueArcStart);
        EXPECT_NEAR (geometry.dot.getCentreX(), c.dotCentre.x, 1.0e-3f);
        EXPECT_NEAR (geometry.dot.getCentreY(), c.dotCentre.y, 1.0e-3f);
        // The dot's diameter is 0.3 units at every size, e.g. 2.7 pixels at unit 9 and 5.4 at unit
        // 18.
        EXPECT_NEAR (geometry.dot.getWidth(), 0.3f * c.unit, 1.0e-4f);
    }
}

TEST (StandardKnobGeometry, TextBoxEndsAtTheBottomOfEveryEditorKnob)
{
    for (const auto unit : { 6.0f, 9.0f, 13.5f, 18.0f })
        for (const auto size : { 7.0f, 5.0f })
        {
            // A knob size in units with two units of height below it for the texts: e.g. unit 13.5
            // and size 5 give a 67.5 × 94.5 box, whose text box must end at 94.5.
            const auto info = makeInfo (size * unit, (size + 2.0f) * unit, 0, 2.0f * pi);
            EXPECT_NEAR (KnobPainter::computeStandardGeometry (info, unit).textBox.getBottom(), info.bounds.getBottom(), 1.0e-3f);
        }
}

// Glow is off unless a test switches it on: the shadows reach into the text area.
class StandardPainterTest : public testing::Test
{
protected:
    StandardPainterTest() { processor.glowRenderer = false; }

    juce::Image paint (const qf::KnobPaintInfo& info, bool drawLabels)
    {
        // The image is cleared to transparent and truncated to whole pixels, so any non-zero alpha
        // found later was drawn by the painter.
        juce::Image image (juce::Image::ARGB, (int) info.bounds.getWidth(), (int) info.bounds.getHeight(), true);
        juce::Graphics g (image);
        KnobPainter::createStandardPainter (shared, drawLabels) (g, info);
        return image;
    }

    // Scans the area row by row and stops at the first pixel with any alpha; an empty area gives
    // false.
    static bool hasPixelsIn (const juce::Image& image, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return true;
        return false;
    }

    // The painter sees the processor through SharedInterface, so setting glowRenderer on the
    // processor between paints changes what it draws.
    VexmoorAudioProcessor processor;
    SharedInterface shared { processor, processor.parameters };
};

TEST_F (StandardPainterTest, DrawsBodyDotAndTexts)
{
    const auto info = makeInfo (63.0f, 81.0f, 0, 2.0f * pi);
    const auto image = paint (info, true);

    // At angle 2π the dot sits at 31.5, 31.5 − 27 = 4.5, which is pixel row 4; the centre pixel
    // shows the body's fill. Rows 64 to 80 lie inside the text box, which starts at 58.5.
    EXPECT_EQ (image.getPixelAt (31, 31), panelColour);
    EXPECT_EQ (image.getPixelAt (31, 4), brightTextColour); // the dot on the ring at the top
    EXPECT_TRUE (hasPixelsIn (image, { 0, 64, 63, 17 }));   // caption and value below the ring
}

TEST_F (StandardPainterTest, TextsNeedLabelsSwitchedOnAndALabel)
{
    auto info = makeInfo (63.0f, 81.0f, 0, 2.0f * pi);
    // Either condition alone keeps the text area empty: first labels off, then labels on but with
    // an empty label.
    EXPECT_FALSE (hasPixelsIn (paint (info, false), { 0, 64, 63, 17 }));

    info.label = {};
    EXPECT_FALSE (hasPixelsIn (paint (info, true), { 0, 64, 63, 17 }));
}

TEST_F (StandardPainterTest, AnUnknownStyleDrawsOnlyTheTexts)
{
    const auto image = paint (makeInfo (63.0f, 81.0f, 5, 2.0f * pi), true);
    // Style 5 matches no knob drawing, so rows 0 to 55, above the text box at 58.5, stay
    // transparent while the texts still appear.
    EXPECT_FALSE (hasPixelsIn (image, { 0, 0, 63, 56 }));
    EXPECT_TRUE (hasPixelsIn (image, { 0, 64, 63, 17 }));
}

TEST_F (StandardPainterTest, GlowOnlyAddsShadows)
{
    // Labels stay off in both paints, so nothing below the body is text and only shadows can light
    // row 55 or beyond.
    const auto info = makeInfo (63.0f, 81.0f, 0, 2.4f * pi);

    const auto plain = paint (info, false);
    processor.glowRenderer = true;
    const auto glowing = paint (info, false);

    EXPECT_EQ (plain.getPixelAt (31, 31), glowing.getPixelAt (31, 31));
    EXPECT_EQ (plain.getPixelAt (31, 60).getAlpha(), 0);   // below the body: nothing without glow
    EXPECT_GT (glowing.getPixelAt (31, 55).getAlpha(), 0); // the body's shadow falls below it
}
// The value arc's glow fades out within the room the knob gives it, at every size and pixel
// scale, instead of ending at the edge of the knob's area.
TEST_F (StandardPainterTest, ValueArcGlowFadesOutWithinTheKnobsRoom)
{
    processor.glowRenderer = true;

    struct Case
    {
        float sizeInUnits;
        bool bipolar;
        double value; // of 0..1
    };
    // Cases cover a full unipolar arc and a bipolar knob at both extremes, whose arc runs from the
    // top to either end.
    const Case cases[] = { { 7.0f, false, 1.0 }, { 5.0f, true, 0.0 }, { 5.0f, true, 1.0 } };

    for (const auto unit : { 6.0f, 9.0f, 18.0f })
        for (const auto scale : { 1.0f, 2.0f })
            for (const auto& c : cases)
            {
                SCOPED_TRACE (juce::String (unit) + " " + juce::String (scale) + " " + juce::String (c.sizeInUnits));
                // Each case makes a fresh knob and painter after the unit changes, so nothing
                // sized for a previous unit carries over.
                shared.unit = unit;
                qf::Knob knob (KnobPainter::createStandardPainter (shared, false), juce::ParameterID ("Depth", 1));
                knob.setRange (0.0, 1.0);
                knob.setValue (c.value, juce::dontSendNotification);
                knob.accentColour = textColour;
                if (c.bipolar)
                    knob.setBipolar();

                // The knob's area is placed room pixels in from the corner, with that room as its
                // margin. For example, unit 9 and size 7 give a 63 × 81 area.
                const auto room = KnobPainter::glowRoom (unit);
                const auto size = (int) (c.sizeInUnits * unit);
                knob.setArea ({ room, room, size, size + (int) (2.0f * unit) }, room);

                // At scale 2 each logical pixel becomes two, so the margin becomes roundToInt
                // (room × 2) rows of the snapshot.
                const auto image = knob.createComponentSnapshot (knob.getLocalBounds(), true, scale);
                const auto edge = juce::Rectangle<int> (image.getWidth(), image.getHeight());
                const auto pixelRoom = juce::roundToInt ((float) room * scale);

                // The top row and the left and right columns must stay transparent, so the glow
                // fades out before the margin ends. The top margin band must hold some glow, so
                // the glow does reach past the knob's area.
                EXPECT_FALSE (hasPixelsIn (image, edge.withHeight (1)));
                EXPECT_FALSE (hasPixelsIn (image, edge.withWidth (1)));
                EXPECT_FALSE (hasPixelsIn (image, edge.withLeft (edge.getRight() - 1)));
                EXPECT_TRUE (hasPixelsIn (image, edge.withHeight (pixelRoom)));
            }
}
} // namespace
