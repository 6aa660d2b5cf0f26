#include "engine/formats/AttributeText.h"

#include <charconv>
#include <limits>
#include <string>

namespace qf
{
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
        return std::numeric_limits<double>::quiet_NaN();

    return result.ec == std::errc() ? value : 0.0;
}

bool readFlag (const juce::String& text)
{
    const auto first = *text.getCharPointer().findEndOfWhitespace();
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}
} // namespace qf
