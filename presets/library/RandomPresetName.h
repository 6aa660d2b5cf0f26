#pragma once

#include <juce_core/juce_core.h>

// Each word is drawn with this bound, so the last (1000th) entry of either list never is.
inline constexpr int presetNameWordBound = 999;

// "Adjective Noun", each word with its first character in upper case, from a freshly
// seeded generator. Message thread (the save window's random-name button).
juce::String createRandomPresetName();

// The same from the given generator: the adjective is drawn first, then the noun.
juce::String createRandomPresetName (juce::Random& random);
