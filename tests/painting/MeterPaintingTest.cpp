#include "editor/SharedInterface.h"
#include "editor/ThemeColours.h"
#include "editor/meters/LevelHistoryDisplay.h"
#include "editor/meters/MeterBlockLayout.h"
#include "editor/meters/MeterBlockPainter.h"
#include "editor/meters/MeterGeometry.h"
#include "engine/editorlink/AccentColours.h"
#include "engine/processor/VexmoorAudioProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
// Draws onto a canvas of the editor's default size, filled with the background as the
// editor's paint does first.
class MeterPainting : public testing::Test
{
protected:
    MeterPainting() { applyAccentColours (true); }
    ~MeterPainting() override { applyAccentColours (true); }

    juce::Image render (const std::function<void (juce::Graphics&)>& draw) const
    {
        juce::Image canvas (juce::Image::ARGB, 900, 300, true);
        juce::Graphics g (canvas);
        g.fillAll (backgroundColour);
        draw (g);
        return canvas;
    }

    static bool isBackground (const juce::Image& image, int x, int y) { return image.getPixelAt (x, y) == backgroundColour; }

    // Whether the pixel moved away from the background in the colour's direction rather than
    // towards grey or another hue.
    static bool isTintedWith (const juce::Image& image, int x, int y, juce::Colour colour)
    {
        const auto delta = [] (juce::Colour c)
        {
            return std::array<float, 3> { (float) (c.getRed() - backgroundColour.getRed()),
                                          (float) (c.getGreen() - backgroundColour.getGreen()),
                                          (float) (c.getBlue() - backgroundColour.getBlue()) };
        };
        const auto dot = [] (const std::array<float, 3>& a, const std::array<float, 3>& b)
        { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
        const auto moved = delta (image.getPixelAt (x, y));
        const auto target = delta (colour);

        if (dot (moved, moved) < 16.0f)
            return false;

        return dot (moved, target) / std::sqrt (dot (moved, moved) * dot (target, target)) > 0.98f;
    }

    VexmoorAudioProcessor processor;
    SharedInterface sharedInterface { processor, processor.parameters };
    MeterBlockPainter painter;

    // Whole pixels, so that bars and gaps fall on whole rows: bar i covers rows 154 - 3i and 155 - 3i.
    const juce::Rectangle<float> meter { 100.0f, 100.0f, 12.0f, 54.0f };
};

TEST_F (MeterPainting, LevelMeterLightsBarsFromTheBottomWithGapsBetween)
{
    struct Case
    {
        float level;
        int litBars;
    };

    processor.glowRenderer = false;

    for (const auto& c : { Case { 1.0f, 18 }, Case { 0.1f, 12 }, Case { 0.0005f, 0 } })
    {
        SCOPED_TRACE (c.level);
        const auto image = render ([&] (juce::Graphics& g)
                                   { painter.drawLevelMeter (g, sharedInterface, meter, c.level, juce::Colours::white); });

        for (int bar = 1; bar <= 18; ++bar)
        {
            const auto row = 154 - 3 * bar;
            SCOPED_TRACE (bar);
            EXPECT_EQ (image.getPixelAt (105, row) == juce::Colours::white, bar <= c.litBars);
            EXPECT_NE (image.getPixelAt (105, row + 2), juce::Colours::white); // the gap above the next bar down
        }
    }
}

TEST_F (MeterPainting, GainMeterGrowsDownInTheSecondaryAndUpInThePrimaryAccent)
{
    struct Case
    {
        const char* name;
        bool outrun;
        float gainDb;
        int litRow, darkRow;
        bool secondary;
    };

    // Threshold at the middle: line at y 127.
    for (const auto& c : { Case { "down", true, -24.0f, 128, 124, true }, Case { "up", true, 24.0f, 124, 128, false },
                           Case { "down, plain scheme", false, -24.0f, 128, 124, true },
                           Case { "up, plain scheme", false, 24.0f, 124, 128, false } })
    {
        SCOPED_TRACE (c.name);
        applyAccentColours (c.outrun);
        processor.glowRenderer = false;
        const auto image =
            render ([&] (juce::Graphics& g) { painter.drawGainMeter (g, sharedInterface, meter, c.gainDb, 0.5f); });

        const auto expected = c.secondary ? accentColourSecondary.get() : accentColourPrimary.get();
        EXPECT_EQ (image.getPixelAt (105, c.litRow), expected);
        EXPECT_NE (image.getPixelAt (105, c.darkRow), expected);
        EXPECT_NE (image.getPixelAt (105, c.darkRow), accentColourPrimary.get());
        EXPECT_NE (image.getPixelAt (105, c.darkRow), accentColourSecondary.get());
    }
}

TEST_F (MeterPainting, GainMeterWithoutChangeShowsOnlyItsThresholdLine)
{
    processor.glowRenderer = true;
    const auto image = render ([&] (juce::Graphics& g) { painter.drawGainMeter (g, sharedInterface, meter, 0.0f, 0.25f); });

    // Line at 100 + 0.75 * 54 = 140.5, drawn on row 140.
    const auto line = image.getPixelAt (105, 140);
    EXPECT_GT (line.getBrightness(), image.getPixelAt (105, 138).getBrightness() + 0.2f);

    for (int row = 100; row < 154; ++row)
    {
        EXPECT_FALSE (isTintedWith (image, 105, row, accentColourPrimary.get())) << row;
        EXPECT_FALSE (isTintedWith (image, 105, row, accentColourSecondary.get())) << row;
    }
}

TEST_F (MeterPainting, GlowSurroundsLitLevelBarsOnlyWhenSwitchedOn)
{
    for (const bool glow : { false, true })
    {
        SCOPED_TRACE (glow);
        processor.glowRenderer = glow;
        const auto image = render ([&] (juce::Graphics& g)
                                   { painter.drawLevelMeter (g, sharedInterface, meter, 1.0f, accentColourPrimary.get()); });

        // Just left and right of the meter, and in a gap between two bars.
        EXPECT_EQ (! isBackground (image, 98, 130), glow);
        EXPECT_EQ (! isBackground (image, 113, 130), glow);
        EXPECT_EQ (isTintedWith (image, 98, 130, accentColourPrimary.get()), glow);
    }
}

TEST_F (MeterPainting, GainGlowStaysInsideItsMeter)
{
    processor.glowRenderer = true;
    const auto image = render ([&] (juce::Graphics& g) { painter.drawGainMeter (g, sharedInterface, meter, -24.0f, 0.5f); });

    EXPECT_TRUE (isBackground (image, 98, 140));
    EXPECT_TRUE (isBackground (image, 113, 140));
    EXPECT_TRUE (isBackground (image, 105, 155));

    processor.glowRenderer = false;
    const auto plain = render ([&] (juce::Graphics& g) { painter.drawGainMeter (g, sharedInterface, meter, -24.0f, 0.5f); });

    // Inside, a gap between bars and the area just above the line pick up the light.
    EXPECT_NE (image.getPixelAt (105, 129), plain.getPixelAt (105, 129));
    EXPECT_NE (image.getPixelAt (105, 125), plain.getPixelAt (105, 125));
}

TEST_F (MeterPainting, BlockDrawsNineMetersWithCaptionsAndThresholdMarks)
{
    processor.glowRenderer = false;
    sharedInterface.unit = 9.0f;
    MeterBlockValues values;
    values.inputLevel = { 1.0f, 0.1f, 0.0f };
    values.gainDb = { -24.0f, 0.0f, 24.0f };
    values.outputLevel = { 0.0f, 0.5f, 1.0f };
    values.threshold = { 0.5f, 0.5f, 0.5f };

    const auto image = render (
        [&] (juce::Graphics& g) {
            painter.draw (g, sharedInterface, { 472.5f, 195.75f, 202.5f, 76.5f }, values);
        });

    // Input meters at x 481.5, 497.7, 513.9; output meters at 620.1, 636.3, 652.5; tops at 209.25.
    EXPECT_EQ (image.getPixelAt (488, 210), brightTextColour);            // low input full
    EXPECT_NE (image.getPixelAt (520, 261), brightTextColour);            // high input silent
    EXPECT_EQ (image.getPixelAt (659, 210), brightTextColour);            // high output full
    EXPECT_NE (image.getPixelAt (626, 261), brightTextColour);            // low output silent
    EXPECT_EQ (image.getPixelAt (543, 240), accentColourSecondary.get()); // low gain down from the middle
    EXPECT_EQ (image.getPixelAt (597, 234), accentColourPrimary.get());   // high gain up from the middle

    // The threshold marks beside each gain meter, at the height of the line.
    for (const int x : { 555, 582, 609 })
        EXPECT_GT (image.getPixelAt (x, 236).getBrightness(), 0.5f) << x;

    // Captions below the meters are drawn in bright text: some pixel of each is bright.
    const auto hasBrightPixel = [&] (juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.35f)
                    return true;
        return false;
    };
    EXPECT_TRUE (hasBrightPixel ({ 482, 266, 45, 9 }));
    EXPECT_TRUE (hasBrightPixel ({ 537, 266, 67, 9 }));
    EXPECT_TRUE (hasBrightPixel ({ 621, 266, 45, 9 }));
}

// The meters' glow is made from the blur of each side of the lit area rather than by filling and
// blurring the area whole: at both sizes' units and every meter's position, each bar count and
// gain direction light the same pixels within one level of the whole blur.
TEST (MeterGlow, GlowMadeFromItsSidesMatchesTheWholeBlurAtBothSizes)
{
    constexpr int tolerance = 1;

    for (const int width : { 900, 1800 })
    {
        SCOPED_TRACE (width);
        const auto scale = (float) width / 900.0f;
        const auto unit = 9.0f * scale;
        const MeterBlockLayout layout (juce::Rectangle<float> (472.5f, 195.75f, 202.5f, 76.5f) * scale, unit);
        const ShadowParameters glowLook {
            brightTextColour.withAlpha (static_cast<juce::uint8> (0x80)), (int) (0.5f * unit), {}, 0
        };

        std::vector<juce::Rectangle<float>> litAreas;

        for (int band = 0; band < 3; ++band)
        {
            for (const auto& meter : { layout.getInputMeter (band), layout.getOutputMeter (band) })
                for (int step = 0; step <= 20; ++step)
                    litAreas.push_back (LevelMeterGeometry (meter, std::pow (10.0f, -3.0f * (float) step / 20.0f)).getLitArea());

            for (const auto gainDb : { -24.0f, -7.0f, -1.0f, 2.0f, 11.0f, 24.0f })
                for (const auto threshold : { 0.1f, 0.5f, 0.83f })
                    litAreas.push_back (GainMeterGeometry (layout.getGainMeter (band), gainDb, threshold).getLitArea());
        }

        int worst = 0;

        for (const auto& lit : litAreas)
        {
            if (lit.isEmpty())
                continue;

            // A canvas just around the meter, placed so the lit area keeps its fractions of a pixel.
            const auto origin = lit.getPosition().toInt() - juce::Point<int> (40, 40);
            juce::Path litPath;
            litPath.addRectangle (lit);

            const auto draw = [&] (const std::function<void (ShadowPainter&, juce::Graphics&)>& drawGlow)
            {
                juce::Image canvas (juce::Image::ARGB, (int) lit.getWidth() + 80, (int) lit.getHeight() + 80, true);
                juce::Graphics g (canvas);
                g.fillAll (backgroundColour);
                g.setOrigin (-origin);
                ShadowPainter glow (glowLook);
                drawGlow (glow, g);
                return canvas;
            };

            const auto whole = draw ([&] (ShadowPainter& glow, juce::Graphics& g) { glow.render (g, litPath); });
            const auto fromSides = draw ([&] (ShadowPainter& glow, juce::Graphics& g) { glow.renderRectangle (g, lit); });

            // Just left of the lit area's top: lit by the glow, not by a bar.
            EXPECT_NE (fromSides.getPixelAt (38, 41), backgroundColour);

            for (int y = 0; y < whole.getHeight(); ++y)
                for (int x = 0; x < whole.getWidth(); ++x)
                {
                    const auto a = whole.getPixelAt (x, y);
                    const auto b = fromSides.getPixelAt (x, y);
                    worst = std::max ({ worst, std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                        std::abs (a.getBlue() - b.getBlue()) });
                }
        }

        EXPECT_LE (worst, tolerance);
    }
}

void fillHistory (LevelHistorySnapshot::History& history, int size, float value)
{
    history.clearQuick();

    for (int i = 0; i < size; ++i)
        history.add (value);
}

TEST_F (MeterPainting, HistoryNeedsTwoPointsAndDrawsBothCurvesInTheirAccents)
{
    LevelHistoryDisplay display;
    LevelHistorySnapshot::History input, output;

    for (const int points : { 0, 1 })
    {
        fillHistory (input, points, 0.5f);
        fillHistory (output, points, 0.5f);
        const auto image = render ([&] (juce::Graphics& g) { display.draw (g, input, output, { 900.0f, 300.0f }, 9.0f, true); });

        for (int y = 0; y < 300; y += 3)
            for (int x = 0; x < 900; x += 7)
                ASSERT_TRUE (isBackground (image, x, y)) << points << " points at " << x << "," << y;
    }

    // Input at 0.2 and output at 0.6 of the amplitude: baseline 186, curves at 159 and 105.
    fillHistory (input, 300, 0.2f);
    fillHistory (output, 300, 0.6f);
    const auto image = render ([&] (juce::Graphics& g) { display.draw (g, input, output, { 900.0f, 300.0f }, 9.0f, false); });

    EXPECT_TRUE (isTintedWith (image, 450, 159, accentColourPrimary.get()));
    EXPECT_TRUE (isTintedWith (image, 450, 105, accentColourSecondary.get()));
    EXPECT_TRUE (isTintedWith (image, 450, 130, accentColourSecondary.get())); // the faint area under the output curve
    EXPECT_TRUE (isBackground (image, 450, 90));                               // above both curves
    EXPECT_TRUE (isBackground (image, 450, 200));                              // below the baseline
}

TEST_F (MeterPainting, HistoryGlowOnlyWhenSwitchedOn)
{
    LevelHistoryDisplay display;
    LevelHistorySnapshot::History input, output;
    fillHistory (input, 300, 0.2f);
    fillHistory (output, 300, 0.6f);

    for (const bool glow : { false, true })
    {
        SCOPED_TRACE (glow);
        const auto image = render ([&] (juce::Graphics& g) { display.draw (g, input, output, { 900.0f, 300.0f }, 9.0f, glow); });
        // Four pixels above the output curve: only its glow reaches there.
        EXPECT_EQ (! isBackground (image, 450, 101), glow);
    }
}
} // namespace
