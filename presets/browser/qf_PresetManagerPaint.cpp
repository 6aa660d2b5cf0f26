/*
 * Paints the browser's own surface. The button components are invisible, so their bounds from the
 * layout decide where each look is drawn and where clicks land. While a factory download is
 * offered, only the download button is painted. Otherwise the column strip's separator, the text
 * and icon buttons, and any notice below Export are drawn.
 */
#include "presets/browser/BrowserTextHeight.h"
#include "presets/browser/PresetBrowserButtons.h"
#include "presets/browser/qf_PresetManager.h"

namespace
{
constexpr float cornerUnits = 1.25f;
constexpr float englishLabelScale = 1.25f;
} // namespace

void qf_PresetManager::paint (juce::Graphics& g)
{
    g.setColour (colours.background);
    g.fillRect (layoutArea);

    const auto u = unit;
    g.setFont (juce::Font (semiboldTypeface));

    // The early return skips the separator and every other button while the download button is
    // shown.
    if (processor.factoryDownloadAvailable)
    {
        g.setFont (u);
        paintTextButton (g, downloadButton, colours.accent);
        return;
    }

    g.setColour (colours.text.withAlpha (static_cast<juce::uint8> (0x40)));
    // The separator sits stripWidthUnits units to the right of the layout area's left edge.
    const auto separatorX = layoutArea.getX() + stripWidthUnits * u;
    g.drawLine (separatorX, layoutArea.getY(), separatorX, layoutArea.getBottom(), 0.1f * u);

    g.setFont (getLanguageTextHeight (u, englishLabelScale));

    for (const auto index : { saveButton, deleteButton, exportButton, importButton })
        paintTextButton (g, index, colours.accent);

    paintIconButton (g, copyButton, *copyIcon);
    paintIconButton (g, pasteButton, *pasteIcon);

    // Cancel and Close fill with the hover colour when pressed, while the other text buttons use
    // the accent colour.
    for (const auto index : { cancelButton, closeButton })
        paintTextButton (g, index, colours.hover);

    if (notice.isNotEmpty())
    {
        // Under Export, in the buttons' font, centred and wrapped at words.
        const auto above = getButton (exportButton).getBounds().toFloat();
        // Translated at paint time, so the stored notice is the untranslated key.
        juce::AttributedString text (TRANS (notice));
        text.setFont (g.getCurrentFont());
        text.setColour (colours.hover);
        text.setWordWrap (juce::AttributedString::byWord);
        text.setJustification (juce::Justification::horizontallyCentred);

        juce::TextLayout layout;
        layout.createLayout (text, above.getWidth());
        // Placed one unit below Export, as tall as the wrapped text needs.
        layout.draw (g, { above.getX(), above.getBottom() + u, above.getWidth(), layout.getHeight() });
    }
}

void qf_PresetManager::paintTextButton (juce::Graphics& g, int index, juce::Colour pressedFill) const
{
    const auto& button = getButton (index);
    const auto pressed = button.isMouseButtonDown();
    const auto area = button.getBounds().toFloat();

    g.setColour (pressed ? pressedFill : colours.buttonFill);
    g.fillRoundedRectangle (area, cornerUnits * unit);

    g.setColour (pressed ? colours.brightText : colours.text);
    // The label is the button's name passed through translation.
    g.drawText (juce::translate (button.getName()), area, juce::Justification::centred, true);
}

void qf_PresetManager::paintIconButton (juce::Graphics& g, int index, const juce::Drawable& icon) const
{
    const auto& button = getButton (index);
    const auto area = button.getBounds().toFloat();

    g.setColour (button.isMouseButtonDown() ? colours.hover : colours.buttonFill);
    g.fillRoundedRectangle (area, cornerUnits * unit);

    icon.drawWithin (g, area.reduced (0.5f * unit), juce::RectanglePlacement::centred, 1.0f);
}
