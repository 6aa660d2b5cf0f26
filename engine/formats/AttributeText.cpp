#include "engine/formats/AttributeText.h"

#include <limits>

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

bool readFlag (const juce::String& text)
{
    const auto first = *text.getCharPointer().findEndOfWhitespace();
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}
} // namespace qf
