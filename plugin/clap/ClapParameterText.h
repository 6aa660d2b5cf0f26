#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// Parameter values as text for a host: the parameter's own text followed by its unit, and
// back from text in that format only.
namespace ClapParameterText
{
// Any thread.
juce::String fromValue (const juce::RangedAudioParameter& parameter, double value);

// The value, in the parameter's own units, of a decimal number optionally followed by the
// unit, or for a switch one of its words. Anything else is refused, text that is not valid
// UTF-8 before it is read as a string; a value returned is always finite.
std::optional<double> toValue (const juce::RangedAudioParameter& parameter, const char* text);
} // namespace ClapParameterText
