/*
 * Defines the two shared accent colours with their starting values and switches both between two
 * fixed pairs.
 */
#include "engine/editorlink/AccentColours.h"

AccentColour accentColourPrimary { 0xff3fadae };
AccentColour accentColourSecondary { 0xffbd41c4 };

void applyAccentColours (bool outrunMode)
{
    // Each colour is stored atomically, so painting threads may read it while this runs.
    accentColourPrimary.set (juce::Colour::fromString (outrunMode ? "FF3fadae" : "FF33FF33"));
    accentColourSecondary.set (juce::Colour::fromString (outrunMode ? "FFC24444" : "FFCCEEDD"));
}
