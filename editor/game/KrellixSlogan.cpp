#include "editor/game/KrellixSlogan.h"

namespace krellix::slogan
{
juce::TextLayout layOut (const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    juce::AttributedString attributed (text);
    attributed.setFont (font);
    attributed.setColour (colour);
    attributed.setJustification (juce::Justification::centredLeft);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.setLineSpacing (lineGapPerHeight * font.getHeight());

    juce::TextLayout layout;
    layout.createLayout (attributed, area.getWidth());
    return layout;
}

void draw (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    // Capitals leave the last line's descent empty; without it the lines would sit high.
    layOut (text, font, colour).draw (g, area.translated (0.0f, 0.5f * font.getDescent()));
}
} // namespace krellix::slogan
