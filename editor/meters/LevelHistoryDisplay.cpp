#include "editor/meters/LevelHistoryDisplay.h"

#include "editor/ThemeColours.h"
#include "engine/AccentColours.h"

juce::Rectangle<int> LevelHistoryDisplay::draw (juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
                                                const LevelHistorySnapshot::History& outputHistory,
                                                juce::Rectangle<float> editorBounds, float unit, bool glow)
{
    // A paint that shows none of the history leaves it to the next one that does.
    if (! g.clipRegionIntersects (editorBounds.getSmallestIntegerContainer()))
        return {};

    snapshot.copyFrom (inputHistory, outputHistory);

    const LevelHistoryLayer::Look look { juce::roundToInt (editorBounds.getWidth()),
                                         juce::roundToInt (editorBounds.getHeight()),
                                         unit,
                                         g.getInternalContext().getPhysicalPixelScaleFactor(),
                                         glow,
                                         backgroundColour,
                                         accentColourPrimary.get(),
                                         accentColourSecondary.get() };
    layer.update (snapshot, look);
    layer.draw (g);
    return layer.getCoveredArea();
}
