#include "editor/ShadowPainter.h"
#include "editor/ThemeColours.h"
#include "editor/meters/LevelHistoryCurve.h"
#include "editor/meters/LevelHistoryDisplay.h"
#include "engine/editorlink/AccentColours.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

namespace
{
// A level history that moves as the processor's does: a peak per point, a few points per
// frame, now and then none.
class MovingHistory
{
public:
    void advance (int points)
    {
        for (int i = 0; i < points; ++i)
        {
            const auto t = static_cast<float> (next++);
            seed = seed * 1103515245u + 12345u;
            const auto noise = static_cast<float> ((seed >> 16) & 0x7fff) / 32768.0f;
            const auto beat = std::abs (std::sin (0.37f * t)) * (0.55f + 0.4f * std::sin (0.031f * t));
            appendKeepingLength (input, juce::jlimit (0.0f, 1.2f, beat + 0.25f * noise));
            appendKeepingLength (output, 0.8f * beat + 0.1f * noise);
        }
    }

    LevelHistorySnapshot::History input, output;

private:
    static void appendKeepingLength (LevelHistorySnapshot::History& history, float value)
    {
        history.add (value);

        while (history.size() > LevelHistorySnapshot::maxPoints)
            history.remove (0);
    }

    int next = 0;
    juce::uint32 seed = 7;
};

struct Size
{
    int width, height;
};

// Levels of one channel by which a kept picture may differ from one drawn whole.
constexpr int wholeRedrawTolerance = 3;

const Size sizes[] = { { 600, 200 }, { 900, 300 }, { 1000, 333 }, { 1800, 600 } };

juce::Image blankCanvas (Size size)
{
    juce::Image canvas (juce::Image::ARGB, size.width, size.height, true, juce::SoftwareImageType());
    juce::Graphics (canvas).fillAll (backgroundColour);
    return canvas;
}

juce::Image render (LevelHistoryDisplay& display, const MovingHistory& history, Size size, bool glow)
{
    auto canvas = blankCanvas (size);
    juce::Graphics g (canvas);
    display.draw (g, history.input, history.output, { (float) size.width, (float) size.height }, (float) size.width / 100.0f,
                  glow);
    return canvas;
}

// The curves drawn the straightforward way, each as one path across the whole width.
juce::Image renderStraightforward (const MovingHistory& history, Size size, bool glow)
{
    auto canvas = blankCanvas (size);
    juce::Graphics g (canvas);
    const auto unit = (float) size.width / 100.0f;
    const LevelHistoryCurve shape ((float) size.width, (float) size.height, unit);

    const auto drawCurve = [&] (const LevelHistorySnapshot::History& points, juce::Colour colour, float strokeWidth)
    {
        const auto vertices = shape.makeVertices (points.begin(), points.size());
        const auto last = vertices.size() - 1;
        g.setColour (colour.withAlpha (static_cast<juce::uint8> (0x14)));
        g.fillPath (shape.makeArea (vertices, 0, last));

        juce::Path stroked;
        juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt)
            .createStrokedPath (stroked, LevelHistoryCurve::makeLine (vertices, 0, last));

        if (glow)
            ShadowPainter ({ colour, static_cast<int> (unit), {}, 0 }).render (g, stroked);

        g.setColour (colour);
        g.fillPath (stroked);
    };

    drawCurve (history.input, accentColourPrimary.get(), 0.1f * unit);
    drawCurve (history.output, accentColourSecondary.get(), 0.15f * unit);
    return canvas;
}

struct Difference
{
    int largest = 0;     // in levels of one channel
    int beyondThree = 0; // pixels with a channel more than three levels off
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference difference;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            const auto d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                       std::abs (p.getBlue() - q.getBlue()));
            difference.largest = juce::jmax (difference.largest, d);
            difference.beyondThree += d > 3 ? 1 : 0;
        }
    }

    return difference;
}

// Each channel's difference, enlarged sixteen times on black, for a person to look at.
juce::Image differencePicture (const juce::Image& a, const juce::Image& b)
{
    juce::Image picture (juce::Image::RGB, a.getWidth(), a.getHeight(), true);

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y);
            const auto q = b.getPixelAt (x, y);
            const auto level = [] (int d) { return (juce::uint8) juce::jmin (255, 16 * std::abs (d)); };
            picture.setPixelAt (x, y,
                                juce::Colour (level (p.getRed() - q.getRed()), level (p.getGreen() - q.getGreen()),
                                              level (p.getBlue() - q.getBlue())));
        }
    }

    return picture;
}

juce::String nameOf (Size size) { return juce::String (size.width) + "x" + juce::String (size.height); }

// The picture kept from frame to frame and moved, against the same history drawn whole: after
// hundreds of frames of a moving history nothing has drifted or piled up.
TEST (LevelHistoryLayer, MovedPictureMatchesAWholeRedrawAtFourSizes)
{
    applyAccentColours (true);

    for (const auto size : sizes)
    {
        SCOPED_TRACE (nameOf (size));
        MovingHistory history;
        history.advance (300);
        LevelHistoryDisplay kept;

        const int pointsPerFrame[] = { 2, 2, 1, 2, 3, 2, 0, 2 };
        juce::Image moved;
        juce::Image whole;
        constexpr int lastFrame = 320;
        constexpr int stackedFrames = 6;

        // The newest stretch of the last few frames one above the other, for a person to see
        // that it moves along whole without drifting or flickering.
        const juce::Rectangle<int> newest (size.width * 3 / 5, 0, size.width * 2 / 5, size.height * 2 / 3);
        juce::Image stacked (juce::Image::RGB, newest.getWidth(), newest.getHeight() * stackedFrames, true);

        for (int frame = 1; frame <= lastFrame; ++frame)
        {
            history.advance (pointsPerFrame[frame % 8]);
            moved = render (kept, history, size, true);

            if (const auto row = frame - (lastFrame - stackedFrames + 1); row >= 0)
                juce::Graphics (stacked).drawImageAt (moved.getClippedImage (newest), 0, row * newest.getHeight());

            // Now and then, and at the end: a whole redraw of the same history.
            if (frame % 64 == 0)
            {
                SCOPED_TRACE (frame);
                LevelHistoryDisplay fresh;
                whole = render (fresh, history, size, true);
                ASSERT_EQ (fresh.getLayer().getColumnsDrawnLastUpdate(), fresh.getLayer().getLayerBounds().getWidth());

                // Blur and anti-aliasing of the moved strips may differ by a few levels.
                EXPECT_LE (compare (moved, whole).largest, wholeRedrawTolerance);
            }
        }

        // The last frame drew only its two ends.
        const auto layerWidth = kept.getLayer().getLayerBounds().getWidth();
        EXPECT_GT (kept.getLayer().getColumnsDrawnLastUpdate(), 0);
        EXPECT_LT (kept.getLayer().getColumnsDrawnLastUpdate(), layerWidth / 4);
        const auto againstWhole = compare (moved, whole);

        // Against the curves drawn straight onto the editor: anti-aliasing and the blur's
        // grid differ a little; a width that is not a multiple of the point count also
        // passes through one scaling.
        const auto straightforward = renderStraightforward (history, size, true);
        const auto againstStraightforward = compare (moved, straightforward);
        const auto pixels = size.width * size.height;
        const auto scaled = size.width % LevelHistorySnapshot::maxPoints != 0;
        EXPECT_LE (againstStraightforward.largest, scaled ? 64 : wholeRedrawTolerance);
        EXPECT_LE (againstStraightforward.beyondThree, scaled ? pixels / 8 : 0);

        std::cout << nameOf (size) << ": kept vs whole largest " << againstWhole.largest
                  << ", beyond 3: " << againstWhole.beyondThree << "; vs straightforward largest "
                  << againstStraightforward.largest << ", beyond 3: " << againstStraightforward.beyondThree << " of " << pixels
                  << std::endl;

        writePngFile (moved, juce::File (VEXMOOR_SCREENSHOT_FOLDER).getChildFile ("history-moved-" + nameOf (size) + ".png"));
        writePngFile (stacked,
                      juce::File (VEXMOOR_SCREENSHOT_FOLDER).getChildFile ("history-last-frames-" + nameOf (size) + ".png"));
        writePngFile (differencePicture (moved, straightforward),
                      juce::File (VEXMOOR_SCREENSHOT_FOLDER).getChildFile ("history-difference-x16-" + nameOf (size) + ".png"));
    }
}

TEST (LevelHistoryLayer, DrawsWholeAgainOnlyWhenTheLookOrTheHistoryBreaks)
{
    applyAccentColours (true);
    const Size size { 900, 300 };
    MovingHistory history;
    history.advance (300);
    LevelHistoryDisplay display;
    render (display, history, size, true);
    const auto whole = display.getLayer().getLayerBounds().getWidth();

    struct Step
    {
        const char* what;
        std::function<void()> change;
        bool glow;
        Size size;
        bool drawsWhole;
    };

    const Step steps[] = {
        { "nothing new", [] {}, true, size, false },
        { "two points on", [&] { history.advance (2); }, true, size, false },
        { "glow switched off", [] {}, false, size, true },
        { "two more points", [&] { history.advance (2); }, false, size, false },
        { "other colours", [] { applyAccentColours (false); }, false, size, true },
        { "another size", [] {}, false, { 1000, 333 }, true },
        { "history restarted",
          [&]
          {
              for (auto* h : { &history.input, &history.output })
                  for (int i = 0; i < h->size(); ++i)
                      h->set (i, 0.9f - 0.001f * (float) i);
          },
          false,
          { 1000, 333 },
          true },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.change();
        render (display, history, step.size, step.glow);
        const auto drawn = display.getLayer().getColumnsDrawnLastUpdate();

        if (step.drawsWhole)
            EXPECT_EQ (drawn, display.getLayer().getLayerBounds().getWidth());
        else
            EXPECT_LT (drawn, whole / 4);
    }

    applyAccentColours (true);
}
} // namespace
