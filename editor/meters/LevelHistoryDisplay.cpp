/*
 * Keeps two snapshots: one taken by paints before the first frame and one per frame, and paints
 * draw from the frame once there is one. advanceFrame compares the new frame with what was last
 * shown to give the area to repaint. update refreshes the layer only when the paint reaches the
 * editor, and draw runs update and then the layer's draw.
 */
#include "editor/meters/LevelHistoryDisplay.h"

#include "editor/ThemeColours.h"
#include "editor/meters/LevelHistoryChanges.h"
#include "engine/editorlink/AccentColours.h"

#include <utility>

juce::Rectangle<int> LevelHistoryDisplay::advanceFrame (const LevelHistorySnapshot::History& inputHistory,
                                                        const LevelHistorySnapshot::History& outputHistory,
                                                        juce::Rectangle<int> historyArea, int editorHeight, float unit)
{
    // Before the first frame, paints show the processor's histories as they took them.
    const auto before = hasFrame ? frame : snapshot;
    // before is copied out first because copyFrom overwrites frame.
    frame.copyFrom (inputHistory, outputHistory);

    // After more than one such paint the window may hold parts of several of them.
    if (! std::exchange (hasFrame, true) && paintsBeforeFirstFrame != 1)
        return historyArea;

    return LevelHistoryChanges::changedArea (historyArea, editorHeight, unit, before, frame);
}

bool LevelHistoryDisplay::update (const juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
                                  const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<float> editorBounds,
                                  float unit, bool glow)
{
    // A paint that shows none of the editor leaves the picture to the next one that does.
    if (! g.clipRegionIntersects (editorBounds.getSmallestIntegerContainer()))
        return false;

    if (! hasFrame)
    {
        snapshot.copyFrom (inputHistory, outputHistory);
        // Counts only up to 2, since advanceFrame needs to tell one paint apart from several.
        paintsBeforeFirstFrame = juce::jmin (paintsBeforeFirstFrame + 1, 2);
    }

    const LevelHistoryLayer::Look look { juce::roundToInt (editorBounds.getWidth()),
                                         juce::roundToInt (editorBounds.getHeight()),
                                         unit,
                                         g.getInternalContext().getPhysicalPixelScaleFactor(),
                                         glow,
                                         backgroundColour,
                                         accentColourPrimary.get(),
                                         accentColourSecondary.get() };
    layer.update (hasFrame ? frame : snapshot, look);
    return true;
}

void LevelHistoryDisplay::draw (juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
                                const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<float> editorBounds,
                                float unit, bool glow)
{
    if (update (g, inputHistory, outputHistory, editorBounds, unit, glow))
        layer.draw (g);
}
