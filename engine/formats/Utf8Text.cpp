/*
 * Checks UTF-8 one sequence at a time and builds strings only from bytes that pass, cut at the
 * first zero byte. sequenceLength takes each sequence's width from its lead byte and narrows the
 * range allowed for the second byte; isValidUtf8 steps through the buffer by those widths.
 */
#include "engine/formats/Utf8Text.h"

#include <cstring>

namespace qf
{
namespace
{
bool isContinuation (unsigned char byte) noexcept { return (byte & 0xc0) == 0x80; }

// The length of the sequence that starts at the byte, or 0 when it is not valid there.
size_t sequenceLength (const unsigned char* bytes, size_t available) noexcept
{
    const auto lead = bytes[0];

    if (lead < 0x80)
        return 1;

    size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xbf;

    // Leads C0 and C1 could only give overlong two-byte forms, so two-byte leads start at C2.
    if (lead >= 0xc2 && lead <= 0xdf)
    {
        length = 2;
    }
    else if (lead >= 0xe0 && lead <= 0xef)
    {
        length = 3;
        // Example: E0 80 80 would spell U+0000 in three bytes; requiring A0 or more after E0 makes
        // E0 A0 80, which is U+0800, the smallest allowed.
        secondLow = lead == 0xe0 ? 0xa0 : 0x80;  // overlong
        secondHigh = lead == 0xed ? 0x9f : 0xbf; // surrogates
    }
    else if (lead >= 0xf0 && lead <= 0xf4)
    {
        length = 4;
        secondLow = lead == 0xf0 ? 0x90 : 0x80;  // overlong
        secondHigh = lead == 0xf4 ? 0x8f : 0xbf; // above U+10FFFF
    }
    else
    {
        return 0;
    }

    // Checking available first keeps every later byte read inside the buffer.
    if (available < length || bytes[1] < secondLow || bytes[1] > secondHigh)
        return 0;

    for (size_t i = 2; i < length; ++i)
        if (! isContinuation (bytes[i]))
            return 0;

    return length;
}
} // namespace

bool isValidUtf8 (const void* data, size_t numBytes) noexcept
{
    if (numBytes > 0 && data == nullptr)
        return false;

    const auto* bytes = static_cast<const unsigned char*> (data);

    for (size_t index = 0; index < numBytes;)
    {
        const auto length = sequenceLength (bytes + index, numBytes - index);

        if (length == 0)
            return false;

        index += length;
    }

    return true;
}

std::optional<juce::String> makeStringFromUtf8 (const void* data, size_t numBytes)
{
    // Null or empty input gives an empty string rather than nothing.
    if (data == nullptr || numBytes == 0)
        return juce::String();

    const auto* text = static_cast<const char*> (data);

    if (const auto* zero = static_cast<const char*> (std::memchr (text, 0, numBytes)))
        numBytes = static_cast<size_t> (zero - text);

    if (! isValidUtf8 (text, numBytes))
        return std::nullopt;

    return juce::String (juce::CharPointer_UTF8 (text), juce::CharPointer_UTF8 (text + numBytes));
}
} // namespace qf
