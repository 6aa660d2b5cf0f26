/*
 * Exercises ShadowPainter, which draws a blurred, coloured copy of a filled or stroked path from
 * colour, blur radius, offset and spread. getBlurCount shows whether a render rebuilt the blurred
 * mask or reused it, which the caching test pins down case by case. Other tests check the soft
 * edge and offset, spread growing the shape before the blur, shadows of strokes only, and empty
 * input. They also check that limiting the mask to the clip leaves pixels unchanged, that
 * renderRectangle stays within two alpha levels of the path blur, and that nothing is drawn beyond
 * getReach.
 */
#include "editor/ShadowPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// Square path with its top-left corner at x, y.
juce::Path square (float x, float y, float side)
{
    juce::Path path;
    path.addRectangle (x, y, side, side);
    return path;
}

juce::uint8 alphaAt (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y).getAlpha(); }

class ShadowPainterTest : public testing::Test
{
protected:
    // A 100 × 100 image cleared to transparent, made fresh for each test.
    juce::Image canvas { juce::Image::ARGB, 100, 100, true };
};

TEST_F (ShadowPainterTest, BlursOnceWhileShapeAndSizeStayTheSame)
{
    // Parameter fields in order: colour, blur radius, offset and spread.
    ShadowPainter shadow ({ juce::Colours::black, 6, {}, 0 });
    const auto path = square (30.0f, 30.0f, 40.0f);

    // Each frame uses a new Graphics on the same canvas; with the path and parameters unchanged,
    // the mask blurred in the first frame is reused.
    for (int frame = 0; frame < 5; ++frame)
    {
        juce::Graphics g (canvas);
        shadow.render (g, path);
    }
    EXPECT_EQ (shadow.getBlurCount(), 1);

    // A new colour or offset reuses the mask; a new shape, radius or stroke makes a new one.
    juce::Graphics g (canvas);
    shadow.setParameters ({ juce::Colours::red, 6, { 2, 3 }, 0 });
    shadow.render (g, path);
    EXPECT_EQ (shadow.getBlurCount(), 1);

    // Moving the square by a single pixel counts as a new shape and blurs again.
    shadow.render (g, square (31.0f, 30.0f, 40.0f));
    EXPECT_EQ (shadow.getBlurCount(), 2);

    shadow.setParameters ({ juce::Colours::red, 4, { 2, 3 }, 0 });
    shadow.render (g, square (31.0f, 30.0f, 40.0f));
    EXPECT_EQ (shadow.getBlurCount(), 3);

    // Stroking the same outline gives a different shape to blur.
    shadow.render (g, square (31.0f, 30.0f, 40.0f), juce::PathStrokeType (2.0f));
    EXPECT_EQ (shadow.getBlurCount(), 4);
}

TEST_F (ShadowPainterTest, ShadowIsSoftAroundTheShapeAndFollowsTheOffset)
{
    {
        juce::Graphics g (canvas);
        // The square spans 30 to 70; the 10-pixel offset moves its shadow to 40 to 80, and the
        // 8-pixel blur softens each edge.
        ShadowPainter ({ juce::Colours::black, 8, { 10, 0 }, 0 }).render (g, square (30.0f, 30.0f, 40.0f));
    }

    EXPECT_EQ (alphaAt (canvas, 60, 50), 255); // inside, away from the edges
    EXPECT_EQ (alphaAt (canvas, 5, 50), 0);    // far left: the shadow moved right
    EXPECT_GT (alphaAt (canvas, 82, 50), 0);   // a soft edge beyond the moved shape
    EXPECT_LT (alphaAt (canvas, 82, 50), 255);
    // 38 lies 2 pixels outside the moved left edge at 40 and 45 lies 5 inside, so alpha must climb
    // across the edge.
    EXPECT_GT (alphaAt (canvas, 45, 50), alphaAt (canvas, 38, 50)); // fades towards the left edge
}

TEST_F (ShadowPainterTest, SpreadGrowsTheShapeBeforeBlurring)
{
    juce::Image spreadCanvas (juce::Image::ARGB, 100, 100, true);
    {
        juce::Graphics g (canvas);
        // Radius 0 gives hard edges, so the 5-pixel spread alone decides which pixels are covered.
        ShadowPainter ({ juce::Colours::black, 0, {}, 0 }).render (g, square (30.0f, 30.0f, 40.0f));
    }
    {
        juce::Graphics g (spreadCanvas);
        ShadowPainter ({ juce::Colours::black, 0, {}, 5 }).render (g, square (30.0f, 30.0f, 40.0f));
    }

    // Without spread the left edge stays at 30; with spread 5 it moves to 25, fully covering x 27
    // but not x 20.
    EXPECT_EQ (alphaAt (canvas, 27, 50), 0);
    EXPECT_EQ (alphaAt (spreadCanvas, 27, 50), 255);
    EXPECT_EQ (alphaAt (spreadCanvas, 20, 50), 0);
}

TEST_F (ShadowPainterTest, SpreadWidensAStrokedRingWithoutThickeningIt)
{
    juce::Path ring;
    ring.addEllipse (20.0f, 20.0f, 60.0f, 60.0f);
    {
        juce::Graphics g (canvas);
        // The ring of radius 30 around 50, 50 grows to radius 35 with the spread, so its stroke
        // moves from x 20 to x 15 while staying 2 wide.
        ShadowPainter ({ juce::Colours::black, 0, {}, 5 }).render (g, ring, juce::PathStrokeType (2.0f));
    }

    EXPECT_GT (alphaAt (canvas, 15, 50), 0); // the ring moved out by the spread
    EXPECT_EQ (alphaAt (canvas, 20, 50), 0); // where the ring was: a thin stroke leaves it clear
    EXPECT_EQ (alphaAt (canvas, 50, 50), 0);
}

TEST_F (ShadowPainterTest, StrokedPathShadowsOnlyTheStroke)
{
    juce::Path ring;
    ring.addEllipse (20.0f, 20.0f, 60.0f, 60.0f);
    {
        juce::Graphics g (canvas);
        ShadowPainter ({ juce::Colours::black, 2, {}, 0 }).render (g, ring, juce::PathStrokeType (4.0f));
    }

    // Pixel 50, 20 lies on the stroke at the top of the ring. The centre stays clear because only
    // the 4-wide stroke casts a shadow, not the filled ellipse.
    EXPECT_GT (alphaAt (canvas, 50, 20), 128);
    EXPECT_EQ (alphaAt (canvas, 50, 50), 0);
}

TEST_F (ShadowPainterTest, EmptyPathOrTransparentColourDrawsNothing)
{
    juce::Graphics g (canvas);
    // Neither render may blur: the first because the colour is fully transparent, the second
    // because the path is empty even though the colour is now opaque.
    ShadowPainter shadow ({ juce::Colours::transparentBlack, 4, {}, 2 });
    shadow.render (g, square (10.0f, 10.0f, 20.0f));
    shadow.setParameters ({ juce::Colours::black, 4, {}, 2 });
    shadow.render (g, juce::Path());

    EXPECT_EQ (shadow.getBlurCount(), 0);
    EXPECT_EQ (alphaAt (canvas, 20, 20), 0);
}
TEST_F (ShadowPainterTest, MaskLimitedToTheClipDrawsTheSamePixels)
{
    struct Case
    {
        int radius;
        juce::Point<int> offset;
        juce::Rectangle<int> clip;
    };

    // Narrow and wide blurs (the latter at half resolution), strips cutting the shape and its
    // soft edge, and an offset moving the shadow into the strip.
    const Case cases[] = { { 6, {}, { 40, 0, 9, 100 } },
                           { 12, {}, { 41, 0, 7, 100 } },
                           { 12, {}, { 0, 45, 100, 5 } },
                           { 12, { 7, -3 }, { 15, 20, 11, 60 } },
                           { 6, { -4, 2 }, { 70, 10, 30, 80 } } };

    // Each case paints the same shadow twice, once with a mask covering the whole shape and once
    // with the mask limited to the clip, and the two images must match pixel for pixel.
    for (const auto& c : cases)
    {
        juce::Image whole (juce::Image::ARGB, 100, 100, true);
        juce::Image limited (juce::Image::ARGB, 100, 100, true);
        ShadowPainter wholePainter ({ juce::Colours::red, c.radius, c.offset, 0 });
        ShadowPainter limitedPainter ({ juce::Colours::red, c.radius, c.offset, 0 });
        limitedPainter.setMaskLimitedToClip (true);

        // A larger shape first, so the second mask reuses images holding more than it needs.
        for (const auto& path : { square (5.0f, 5.0f, 90.0f), square (25.5f, 30.0f, 30.0f) })
        {
            // Both images are cleared before each path, so only the smaller square's shadow
            // remains when they are compared after the loop.
            whole.clear (whole.getBounds());
            limited.clear (limited.getBounds());
            juce::Graphics wholeGraphics (whole);
            wholeGraphics.reduceClipRegion (c.clip);
            wholePainter.render (wholeGraphics, path);
            juce::Graphics limitedGraphics (limited);
            limitedGraphics.reduceClipRegion (c.clip);
            limitedPainter.render (limitedGraphics, path);
        }

        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                ASSERT_EQ (whole.getPixelAt (x, y), limited.getPixelAt (x, y))
                    << "radius " << c.radius << " at " << x << ", " << y;
    }
}

// A rectangle's shadow worked out along its sides lands within two levels of the blurred path,
// at whole and fractional pixel scales, with spread and offset, and with the mask limited to the clip.
TEST_F (ShadowPainterTest, RectangleShadowMatchesTheBlurredPath)
{
    struct Case
    {
        float scale;
        int radius;
        int spread;
        bool limited;
    };

    const Case cases[] = { { 1.0f, 4, 0, false }, { 1.0f, 12, 0, false }, { 1.5f, 6, 2, false },
                           { 2.0f, 9, 0, false }, { 1.0f, 12, 3, true },  { 2.0f, 4, 0, true } };
    // Fractional edges keep this rectangle off whole pixels at every scale tested.
    const juce::Rectangle<float> rectangle (30.3f, 22.6f, 13.5f, 41.25f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.scale);
        SCOPED_TRACE (c.radius);
        // At scale 1.5 the image is 150 pixels square, so each logical unit covers 1.5 pixels.
        const auto size = juce::roundToInt (100.0f * c.scale);
        const auto draw = [&] (bool asRectangle)
        {
            juce::Image image (juce::Image::ARGB, size, size, true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            // Both drawings get the same transform and clip, so any difference comes only from how
            // the shadow is worked out.
            g.reduceClipRegion (20, 10, 40, 70);
            ShadowPainter shadow ({ juce::Colours::red, c.radius, { 2, -1 }, c.spread });
            shadow.setMaskLimitedToClip (c.limited);

            if (asRectangle)
            {
                shadow.renderRectangle (g, rectangle);

                // The same rectangle again keeps its mask.
                juce::Image again (juce::Image::ARGB, size, size, true);
                juce::Graphics againGraphics (again);
                againGraphics.addTransform (juce::AffineTransform::scale (c.scale));
                againGraphics.reduceClipRegion (20, 10, 40, 70);
                shadow.renderRectangle (againGraphics, rectangle);
                // A second renderRectangle with the same rectangle and parameters must leave the
                // blur count at one.
                EXPECT_EQ (shadow.getBlurCount(), 1);
            }
            else
            {
                juce::Path path;
                path.addRectangle (rectangle);
                shadow.render (g, path);
            }

            return image;
        };

        const auto path = draw (false);
        const auto sides = draw (true);
        // worst ends as the largest alpha difference between the two images over all pixels.
        int worst = 0;

        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                worst = std::max (worst, std::abs (path.getPixelAt (x, y).getAlpha() - sides.getPixelAt (x, y).getAlpha()));

        EXPECT_LE (worst, 2);
        // Logical 29, 40 lies left of the rectangle's left edge at 30.3, so alpha there shows the
        // sides-based shadow reaches beyond the shape.
        EXPECT_GT (alphaAt (sides, juce::roundToInt (29.0f * c.scale), juce::roundToInt (40.0f * c.scale)), 0);
    }
}
// Nothing beyond the reach is coloured at the scale it is worked out for, nor beyond the reach
// at any scale, and neither is much more than the radius and the spread.
TEST_F (ShadowPainterTest, ShadowStaysWithinItsReach)
{
    const juce::Rectangle<float> rectangle (40.3f, 35.6f, 13.5f, 21.25f);

    for (const auto radius : { 2, 4, 5, 9, 12 })
        for (const auto spread : { 0, 3 })
        {
            // The reach at any scale may exceed radius + spread by at most 8, e.g. 20 for radius 9
            // and spread 3, and the reach at each listed scale must not exceed it.
            const auto anyScale = ShadowPainter::getReachAtAnyScale (radius, spread);
            EXPECT_LE (anyScale, radius + spread + 8);

            for (const auto scale : { 1.0f, 1.25f, 1.5f, 2.0f, 3.0f })
            {
                const auto reach = ShadowPainter::getReach (radius, spread, scale);
                EXPECT_LE (reach, anyScale);

                const auto size = juce::roundToInt (100.0f * scale);
                juce::Image image (juce::Image::ARGB, size, size, true);
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale (scale));
                juce::Path path;
                path.addRectangle (rectangle);
                ShadowPainter ({ juce::Colours::black, radius, {}, spread }).render (g, path);

                // reach is in logical units: the rectangle grows by it before scaling, and
                // rounding outward to whole pixels gives the only area allowed to hold alpha.
                const auto within = (rectangle.expanded ((float) reach) * scale).getSmallestIntegerContainer();
                int outside = 0;

                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        if (! within.contains (x, y) && alphaAt (image, x, y) > 0)
                            ++outside;

                EXPECT_EQ (outside, 0) << "radius " << radius << " spread " << spread << " scale " << scale;
            }
        }
}
} // namespace
