/*
 * Progress panel for the factory download. The message thread feeds it through setStatus, which
 * sanitises the fraction and decorates the "Downloading" status. paint then draws the title, that
 * status and a 30-unit progress bar, all scaled by unit.
 */
#include "presets/browser/qf_PresetManagerDownloadPanel.h"

#include <cmath>

qf_PresetManagerDownloadPanel::qf_PresetManagerDownloadPanel (const PresetBrowserColours& browserColours)
    : colours (browserColours)
{
}

void qf_PresetManagerDownloadPanel::setStatus (const juce::String& text, float newFraction, bool finished)
{
    statusText = text;
    // NaN or infinite values become 0, and anything else is clamped, so 1.3 becomes 1.
    fraction = std::isfinite (newFraction) ? juce::jlimit (0.0f, 1.0f, newFraction) : 0.0f;

    // Only text equal to the translated "Downloading" is decorated. A fraction of 0.426 shows as
    // "Downloading  43%".
    if (statusText == TRANS ("Downloading"))
    {
        if (finished)
            statusText = TRANS ("Unarchiving");
        else
            statusText << "  " << juce::roundToInt (fraction * 100.0f) << "%";
    }

    repaint();
}

void qf_PresetManagerDownloadPanel::paint (juce::Graphics& g)
{
    const auto u = unit;
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());

    g.setColour (colours.buttonFill);
    g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (0.2f * u), 1.25f * u);

    g.setColour (colours.brightText);
    g.setFont (1.5f * u);
    g.drawText (TRANS ("Downloading Factory Presets"), juce::Rectangle<float> (0.0f, std::floor (2.0f * u), width, height),
                juce::Justification::centredTop, true);

    g.setColour (colours.text);
    g.setFont (1.25f * u);
    g.drawText (statusText, juce::Rectangle<float> (0.0f, std::floor (6.0f * u), width, height), juce::Justification::centredTop,
                true);

    g.setColour (colours.accent.withAlpha (static_cast<juce::uint8> (0x40)));
    // The track runs from 5 to 35 units at a height of 10 units. With unit 9 and fraction 0.5, the
    // fill runs from x 45 to x 180.
    g.drawLine (5.0f * u, 10.0f * u, 35.0f * u, 10.0f * u, 0.2f * u);
    g.setColour (colours.accent);
    g.drawLine (5.0f * u, 10.0f * u, 5.0f * u + 30.0f * u * fraction, 10.0f * u, 0.2f * u);
}
