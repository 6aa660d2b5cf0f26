/*
 * Paints the overlay shared by the save and delete windows: a translucent wash over the whole
 * browser, then an opaque rounded panel, then button faces.
 */
#include "presets/browser/PresetOverlayPainting.h"

namespace presetOverlay
{
void paintBackdropAndPanel (juce::Graphics& g, juce::Rectangle<float> panel, float unit, const PresetBrowserColours& colours)
{
    g.fillAll (colours.background.withAlpha (static_cast<juce::uint8> (0xbf)));

    g.setColour (colours.background);
    g.fillRoundedRectangle (panel, unit);
    g.setColour (colours.text);
    // The frame is 0.1 units thick and uses the same corner radius as the fill.
    g.drawRoundedRectangle (panel, unit, 0.1f * unit);
}

void paintButton (juce::Graphics& g, const juce::Button& button, float unit, juce::Colour fill, juce::Colour labelColour,
                  const juce::String& label)
{
    const auto area = button.getBounds().toFloat();
    g.setColour (fill);
    // The button corner radius is half a unit. The label is clipped to the button's area.
    g.fillRoundedRectangle (area, 0.5f * unit);
    g.setColour (labelColour);
    g.drawText (label, area, juce::Justification::centred, true);
}
} // namespace presetOverlay
