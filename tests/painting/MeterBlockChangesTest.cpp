#include "editor/SharedInterface.h"
#include "editor/meters/MeterBlockChanges.h"
#include "editor/meters/MeterBlockLayout.h"
#include "editor/meters/MeterGeometry.h"
#include "tests/painting/EditorPaintingFixture.h"
#include "tests/support/Screenshots.h"
#include "engine/processor/VexmoorAudioProcessor.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace
{
// 900 x 300: meters 54 pixels high, so a level of 1.0 lights 18 bars and 0.5 (-6 dB) lights 16.
const juce::Rectangle<float> block { 472.5f, 195.75f, 202.5f, 76.5f };
constexpr float unit = 9.0f;

MeterBlockValues quietValues()
{
    MeterBlockValues values;
    values.inputLevel = { 0.5f, 0.5f, 0.5f };
    values.outputLevel = { 0.5f, 0.5f, 0.5f };
    values.gainDb = { -6.0f, 0.0f, 6.0f };
    values.threshold = { 0.5f, 0.5f, 0.5f };
    return values;
}

TEST (MeterBlockChanges, OnlyTheRowsWhereBarsOrThresholdsMoveAreRepainted)
{
    const MeterBlockLayout layout (block, unit);
    const auto reach = (float) layout.glowReach;
    const auto input = layout.getInputMeter (1);
    const auto output = layout.getOutputMeter (2);
    const auto gain = layout.getGainMeter (0);
    const LevelMeterGeometry fullInput (input, 1.0f);
    const GainMeterGeometry cut (gain, -6.0f, 0.5f);
    const GainMeterGeometry deeperCut (gain, -12.0f, 0.5f);
    const GainMeterGeometry lift (gain, 3.0f, 0.5f);

    struct Case
    {
        const char* what;
        std::function<void (MeterBlockValues&)> change;
        juce::Rectangle<float> covered;   // empty when nothing is to be repainted
        juce::Rectangle<float> untouched; // what the frame leaves as it is
    };

    const Case cases[] = {
        { "nothing", [] (MeterBlockValues&) {}, {}, {} },
        { "input level within the same bar", [] (MeterBlockValues& v) { v.inputLevel[0] = 0.501f; }, {}, {} },
        { "gain within the same bar", [] (MeterBlockValues& v) { v.gainDb[2] = 6.1f; }, {}, {} },
        { "two more input bars", [] (MeterBlockValues& v) { v.inputLevel[1] = 1.0f; },
          fullInput.getBar (17).getUnion (fullInput.getBar (18)).expanded (reach),
          fullInput.getBar (1).getUnion (fullInput.getBar (13)) },
        { "output silent",
          [] (MeterBlockValues& v) { v.outputLevel[2] = 0.0f; },
          LevelMeterGeometry (output, 0.5f).getLitArea().expanded (reach),
          {} },
        { "deeper cut", [] (MeterBlockValues& v) { v.gainDb[0] = -12.0f; },
          deeperCut.getLitArea().withTop (cut.getLitArea().getBottom()), gain.withBottom (cut.getThresholdY() - reach - 1.0f) },
        { "gain turns from cut to lift",
          [] (MeterBlockValues& v) { v.gainDb[0] = 3.0f; },
          cut.getLitArea().getUnion (lift.getLitArea()),
          {} },
        { "threshold moved", [] (MeterBlockValues& v) { v.threshold[1] = 0.25f; }, layout.getGainMeter (1), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto after = quietValues();
        c.change (after);
        const auto areas = MeterBlockChanges::changedAreas (block, unit, quietValues(), after);

        if (c.covered.isEmpty())
        {
            EXPECT_TRUE (areas.isEmpty());
            continue;
        }

        ASSERT_EQ (areas.getNumRectangles(), 1);
        const auto area = areas.getRectangle (0);

        // The changed bars with their glow; not the neighbours' bars nor the bars both frames light.
        EXPECT_TRUE (area.contains (c.covered.getSmallestIntegerContainer()));
        EXPECT_LT (area.getWidth(), (int) (3.0f * layout.meterWidth));
        EXPECT_FALSE (area.intersects (c.untouched.getSmallestIntegerContainer()));
    }

    // The mark beside a gain meter is part of what a moved threshold repaints.
    auto moved = quietValues();
    moved.threshold[1] = 0.25f;
    const auto areas = MeterBlockChanges::changedAreas (block, unit, quietValues(), moved);
    for (const auto threshold : { 0.5f, 0.25f })
    {
        const auto mark = layout.getThresholdMarkCentre (1, threshold);
        EXPECT_TRUE (areas.containsRectangle (
            juce::Rectangle<float> (0.5f * unit, 0.5f * unit).withCentre (mark).getSmallestIntegerContainer()));
    }
}

// The meter block repainted only where the changes name, over the picture of the values before,
// shows what a whole paint of the new values shows: at both sizes, with the glow on.
TEST (MeterBlockChanges, RepaintingTheNamedAreasGivesTheWholePicture)
{
    VexmoorAudioProcessor processor;
    processor.glowRenderer = true;
    SharedInterface ui (processor, processor.parameters);
    MeterBlockPainter painter;

    MeterBlockValues silent;
    silent.threshold = { 0.5f, 0.5f, 0.5f };

    MeterBlockValues loud;
    loud.inputLevel = { 1.0f, 0.7f, 0.3f };
    loud.outputLevel = { 0.9f, 0.2f, 1.0f };
    loud.gainDb = { -24.0f, 9.0f, 0.5f };
    loud.threshold = { 0.5f, 0.5f, 0.5f };

    auto moved = quietValues();
    moved.inputLevel = { 0.45f, 0.56f, 0.03f };
    moved.outputLevel = { 0.6f, 0.0f, 0.49f };
    moved.gainDb = { -9.0f, -3.0f, 13.0f };

    auto steps = loud;
    steps.inputLevel = { 0.89f, 0.5f, 0.35f };
    steps.gainDb = { -20.0f, 4.0f, -0.5f };
    steps.threshold = { 0.5f, 0.8f, 0.5f };

    const std::pair<MeterBlockValues, MeterBlockValues> frames[] = {
        { silent, loud }, { loud, silent }, { quietValues(), moved }, { moved, quietValues() }, { loud, steps }, { steps, moved },
    };

    for (const int width : { 900, 1800 })
    {
        SCOPED_TRACE (width);
        const auto scale = (float) width / 900.0f;
        ui.unit = unit * scale;
        const auto blockBounds = block * scale;

        const auto paint = [&] (juce::Image& image, const MeterBlockValues& values, const juce::RectangleList<int>& clip)
        {
            juce::Graphics g (image);
            if (! clip.isEmpty())
                g.reduceClipRegion (clip);
            g.fillAll (juce::Colours::black);
            painter.draw (g, ui, blockBounds, values);
        };

        for (const auto& [before, after] : frames)
        {
            juce::Image window (juce::Image::ARGB, width, width / 3, true);
            juce::Image whole (juce::Image::ARGB, width, width / 3, true);
            paint (window, before, {});
            const auto areas = MeterBlockChanges::changedAreas (blockBounds, ui.unit, before, after);
            ASSERT_FALSE (areas.isEmpty());
            paint (window, after, areas);
            paint (whole, after, {});

            int differing = 0;
            for (int y = 0; y < whole.getHeight(); ++y)
                for (int x = 0; x < whole.getWidth(); ++x)
                    differing += window.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;

            EXPECT_EQ (differing, 0);
        }
    }
}

using EditorFrames = EditorPainting;

TEST_F (EditorFrames, AQuietFrameRepaintsOnlyTheMovingHistory)
{
    playAudio (1.0);
    openEditor (900);

    // The meters settle on steady values: then only the history moves, and without the
    // animation nothing does.
    for (const bool animation : { true, false })
    {
        SCOPED_TRACE (animation);
        processor.animationPlayer = animation;

        for (int count = 0; count < 200; ++count)
            editor->advanceFrame();

        const auto areas = editor->advanceFrame();

        if (animation)
        {
            // Across the history's width, from above the curves down to its bottom; the plain
            // band above the curves stays as it is.
            const auto history = editor->getHistoryRepaintArea();
            const auto bounds = areas.getBounds();
            EXPECT_TRUE (history.contains (bounds));
            EXPECT_EQ (bounds.getWidth(), history.getWidth());
            EXPECT_EQ (bounds.getBottom(), history.getBottom());
            EXPECT_GT (bounds.getY(), history.getY());
        }
        else
        {
            EXPECT_TRUE (areas.isEmpty());
        }
    }
}

// The window's first paint shows the history its first frame starts from; after more than one
// paint before that frame, the window may hold parts of several, so that frame repaints it all.
TEST_F (EditorFrames, FirstFrameRepaintsTheWholeHistoryOnlyAfterMoreThanOnePaint)
{
    playAudio (5.0);

    for (const int paints : { 1, 2 })
    {
        SCOPED_TRACE (paints);
        openEditor (900);
        juce::Image window (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());

        for (int count = 0; count < paints; ++count)
        {
            playAudio (0.033);
            juce::Graphics g (window);
            editor->paintEntireComponent (g, true);
        }

        playAudio (0.033);
        const auto bounds = editor->advanceFrame().getBounds();
        const auto history = editor->getHistoryRepaintArea();

        if (paints == 1)
            EXPECT_GT (bounds.getY(), history.getY());
        else
            EXPECT_TRUE (bounds.contains (history));
    }
}

// A window that only ever repaints what the frames name shows the same picture as one painted
// whole: nothing the frames leave out has changed.
TEST_F (EditorFrames, RepaintingOnlyWhatFramesNameKeepsThePictureWhole)
{
    playAudio (5.0);

    for (const int width : { 900, 1000, 1800 })
    {
        SCOPED_TRACE (width);
        openEditor (width);
        juce::Image window (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true, juce::SoftwareImageType());
        {
            juce::Graphics g (window);
            editor->paintEntireComponent (g, true);
        }

        for (int count = 0; count < 60; ++count)
        {
            playAudio (0.033);
            const auto areas = editor->advanceFrame();
            juce::Graphics g (window);
            g.reduceClipRegion (areas);
            editor->paintEntireComponent (g, true);
        }

        const auto whole = snapshot();
        int differing = 0;
        juce::Point<int> first;

        for (int y = 0; y < window.getHeight(); ++y)
            for (int x = 0; x < window.getWidth(); ++x)
                if (window.getPixelAt (x, y) != whole.getPixelAt (x, y) && differing++ == 0)
                    first = { x, y };

        EXPECT_EQ (differing, 0) << "first at " << first.toString();
        writePngFile (window, juce::File (VEXMOOR_SCREENSHOT_FOLDER).getChildFile ("frames-" + juce::String (width) + ".png"));
    }
}
} // namespace
