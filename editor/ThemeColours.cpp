#include "editor/ThemeColours.h"

// Defined together so the prefix is built before the colours that read it.
const juce::String colourAlphaPrefix { "FF" };

const juce::Colour backgroundColour = juce::Colour::fromString (colourAlphaPrefix + "0f0f0f");
const juce::Colour panelColour = juce::Colour::fromString (colourAlphaPrefix + "303030");
const juce::Colour brightTextColour = juce::Colour::fromString (colourAlphaPrefix + "d5d7d7");
const juce::Colour textColour = juce::Colour::fromString (colourAlphaPrefix + "B3B3B3");
