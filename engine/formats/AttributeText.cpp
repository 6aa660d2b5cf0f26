#include "engine/formats/AttributeText.h"

#include <charconv>
#include <limits>
#include <string>

namespace qf
{
namespace
{
bool isDigit (char c) { return c >= '0' && c <= '9'; }

// For a number from_chars read as beyond double's range, whether it is below one in size (too
// small) rather than above (too large): where its first significant digit stands (1 for the
// units, 0 for the tenths, -1 for the hundredths), moved by its exponent. One pass over text
// whose form from_chars has checked: a sign, digits, a point, digits, "e", a sign, digits.
bool isBelowOne (const char* p, const char* const end)
{
    juce::int64 place = 0;

    if (p != end && *p == '-')
        ++p;

    while (p != end && *p == '0')
        ++p;

    for (; p != end && isDigit (*p); ++p)
        ++place;

    if (p != end && *p == '.')
    {
        ++p;

        // Only zeros before the point: the first significant digit comes after it.
        if (place == 0)
            for (; p != end && *p == '0'; ++p)
                --place;
    }

    while (p != end && isDigit (*p))
        ++p;

    auto negativeExponent = false;

    if (p != end)
    {
        ++p; // the "e"
        negativeExponent = p != end && *p == '-';
    }

    // An exponent this large decides alone: the place is bounded by the text's length.
    constexpr auto exponentLimit = juce::int64 (1) << 40;
    juce::int64 exponent = 0;

    for (; p != end; ++p)
        if (isDigit (*p))
            exponent = juce::jmin (exponentLimit, exponent * 10 + (*p - '0'));

    return place + (negativeExponent ? -exponent : exponent) <= 0;
}
} // namespace

int readDecimalInteger (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const auto negative = *p == '-';

    if (*p == '-' || *p == '+')
        ++p;

    constexpr auto limit = static_cast<juce::int64> (std::numeric_limits<int>::max()) + 1;
    juce::int64 magnitude = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = juce::jmin (limit, magnitude * 10 + static_cast<juce::int64> (*p - '0'));

    const auto value = negative ? -magnitude : juce::jmin (magnitude, limit - 1);
    return static_cast<int> (value);
}

double readDecimalNumber (const juce::String& text)
{
    const auto utf8 = text.trimStart().toStdString();
    auto first = utf8.data();
    const auto end = first + utf8.size();

    // from_chars takes no plus sign.
    if (first != end && *first == '+')
        if (++first != end && *first == '-')
            return 0.0;

    auto value = 0.0;
    const auto result = std::from_chars (first, end, value);

    if (result.ec == std::errc::result_out_of_range)
    {
        if (! isBelowOne (first, result.ptr))
            return std::numeric_limits<double>::quiet_NaN();

        return *first == '-' ? -0.0 : 0.0;
    }

    return result.ec == std::errc() ? value : 0.0;
}

bool readFlag (const juce::String& text)
{
    const auto first = *text.getCharPointer().findEndOfWhitespace();
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}
} // namespace qf
