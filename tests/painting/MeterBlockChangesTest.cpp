#include "editor/meters/MeterBlockChanges.h"
#include "editor/meters/MeterBlockLayout.h"
#include "tests/painting/EditorPaintingFixture.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

#include <functional>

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

TEST (MeterBlockChanges, OnlyMetersWhoseBarsOrThresholdsMoveAreRepainted)
{
    const MeterBlockLayout layout (block, unit);

    struct Case
    {
        const char* what;
        std::function<void (MeterBlockValues&)> change;
        juce::Rectangle<float> meter; // empty when nothing is to be repainted
    };

    const Case cases[] = {
        { "nothing", [] (MeterBlockValues&) {}, {} },
        { "input level within the same bar", [] (MeterBlockValues& v) { v.inputLevel[0] = 0.501f; }, {} },
        { "gain within the same bar", [] (MeterBlockValues& v) { v.gainDb[2] = 6.1f; }, {} },
        { "one more input bar", [] (MeterBlockValues& v) { v.inputLevel[1] = 1.0f; }, layout.getInputMeter (1) },
        { "output silent", [] (MeterBlockValues& v) { v.outputLevel[2] = 0.0f; }, layout.getOutputMeter (2) },
        { "gain turns from cut to lift", [] (MeterBlockValues& v) { v.gainDb[0] = 3.0f; }, layout.getGainMeter (0) },
        { "threshold moved", [] (MeterBlockValues& v) { v.threshold[1] = 0.25f; }, layout.getGainMeter (1) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto after = quietValues();
        c.change (after);
        const auto areas = MeterBlockChanges::changedAreas (block, unit, quietValues(), after);

        if (c.meter.isEmpty())
        {
            EXPECT_TRUE (areas.isEmpty());
            continue;
        }

        ASSERT_EQ (areas.getNumRectangles(), 1);
        const auto area = areas.getRectangle (0);

        // The meter with its glow, and for a gain meter the threshold mark beside it; not the neighbours' bars.
        EXPECT_TRUE (area.contains (layout.getGlowArea (c.meter)) || area.contains (c.meter.getSmallestIntegerContainer()));
        EXPECT_LT (area.getWidth(), (int) (3.0f * layout.meterWidth));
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
