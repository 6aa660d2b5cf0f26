#pragma once

#include <juce_graphics/juce_graphics.h>

namespace krellix
{
// The title screen's slogan inside its speech bubble, in virtual pixels: word-wrapped into
// the bubble, with a gap between the lines, since the pixel font's capitals fill the whole
// line and touch the next line without one.
namespace slogan
{
// The bubble's inside, where the lines are centred from top to bottom.
inline const juce::Rectangle<float> area { 65.0f, 94.0f, 140.0f, 26.0f };

// Room between two lines, as a part of the font's height.
inline constexpr float lineGapPerHeight = 0.25f;

juce::TextLayout layOut (const juce::String& text, const juce::Font& font, juce::Colour colour);

// The laid-out lines, their capitals centred in the area.
void draw (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Colour colour);
} // namespace slogan
} // namespace krellix
