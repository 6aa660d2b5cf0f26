/*
 * Turns values into the text a host shows, and parses text back only if it has the same shape.
 * fromValue formats the value with the parameter's own text and appends its unit. toValue bounds
 * and reads the text, tries a switch's words, removes a trailing unit, checks for a plain decimal
 * and only then converts it.
 */
#include "plugin/clap/ClapParameterText.h"

#include "engine/formats/Utf8Text.h"

#include <cmath>
#include <cstring>

namespace ClapParameterText
{
namespace
{
// Longer than any value's text by far; a longer text is refused unread.
constexpr size_t maximumTextBytes = 256;

bool isSwitch (const juce::RangedAudioParameter& parameter) { return parameter.isBoolean() && parameter.isDiscrete(); }

// Digits with at most one decimal point and a leading sign: no exponent, no hexadecimal,
// no words such as "nan" or "inf".
bool isPlainDecimal (const juce::String& text)
{
    auto p = text.getCharPointer();

    if (*p == '+' || *p == '-')
        ++p;

    int digits = 0;
    bool seenPoint = false;

    for (; ! p.isEmpty(); ++p)
    {
        if (juce::CharacterFunctions::isDigit (*p))
            ++digits;
        else if (*p == '.' && ! seenPoint)
            seenPoint = true;
        else
            return false;
    }

    return digits > 0;
}

std::optional<double> switchWordValue (const juce::String& word)
{
    for (const auto* on : { "on", "true", "yes" })
        if (word.equalsIgnoreCase (on))
            return 1.0;

    for (const auto* off : { "off", "false", "no" })
        if (word.equalsIgnoreCase (off))
            return 0.0;

    return std::nullopt;
}

std::optional<juce::String> readUtf8 (const char* text)
{
    // Scans at most one byte past the limit, so an overlong or unterminated text is refused
    // without reading further.
    const auto length = strnlen (text, maximumTextBytes + 1);

    if (length > maximumTextBytes)
        return std::nullopt;

    return qf::makeStringFromUtf8 (text, length);
}
} // namespace

juce::String fromValue (const juce::RangedAudioParameter& parameter, double value)
{
    auto display = parameter.getText (parameter.convertTo0to1 (static_cast<float> (value)), 0);

    // A value text of "3.5" with the label "dB" gives "3.5 dB", the form toValue reads back.
    if (const auto label = parameter.getLabel(); label.isNotEmpty())
        display << ' ' << label;

    return display;
}

std::optional<double> toValue (const juce::RangedAudioParameter& parameter, const char* text)
{
    const auto read = readUtf8 (text);

    if (! read.has_value())
        return std::nullopt;

    auto display = read->trim();

    // Words are tried before the unit is removed, so "On" works for a switch whatever its label.
    if (isSwitch (parameter))
        if (const auto word = switchWordValue (display))
            return word;

    // The unit is matched without regard to case, so "-6 db" becomes "-6" for a "dB" label.
    if (const auto label = parameter.getLabel(); label.isNotEmpty() && display.endsWithIgnoreCase (label))
        display = display.dropLastCharacters (label.length()).trimEnd();

    // Refuses, for example, "1e3", "inf", "." (no digit) and "1.2.3".
    if (! isPlainDecimal (display))
        return std::nullopt;

    const auto& range = parameter.getNormalisableRange();

    // A switch takes its numbers as a cast to an integer would.
    const auto value = isSwitch (parameter)
                           ? juce::jlimit (static_cast<double> (range.start), static_cast<double> (range.end),
                                           std::trunc (display.getDoubleValue()))
                           : static_cast<double> (parameter.convertFrom0to1 (parameter.getValueForText (display)));

    // getValueForText or the conversion could still give a non-finite result; such a value is
    // refused.
    return std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
}
} // namespace ClapParameterText
