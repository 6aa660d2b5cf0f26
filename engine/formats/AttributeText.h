#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// The C library's decimal rule: leading white space, an optional sign, then digits up to
// the first other character; no digits give 0. Values beyond int's range saturate.
int readDecimalInteger (const juce::String& text);

// A decimal number as the framework reads one (leading white space, an optional sign,
// digits with a point and an exponent or "inf" and "nan", up to the first other character;
// no number gives 0), for text of any length. A number too small for a double gives zero
// with its sign, one too large NaN.
double readDecimalNumber (const juce::String& text);

// On when the first character after leading white space is 1, t, T, y or Y.
bool readFlag (const juce::String& text);
} // namespace qf
