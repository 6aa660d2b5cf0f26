#pragma once

#include <juce_graphics/juce_graphics.h>

// The interface's fixed colours, shared by every instance and never changed. Each is the
// alpha prefix followed by six hexadecimal digits. The accent colours that follow the colour
// scheme live with the processor (engine/editorlink/AccentColours.h).
extern const juce::String colourAlphaPrefix;

extern const juce::Colour backgroundColour;
extern const juce::Colour panelColour;
extern const juce::Colour brightTextColour;
extern const juce::Colour textColour;
