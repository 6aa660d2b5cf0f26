/*
 * Implements the seeded mutator: mutate copies the input, applies one to four random edits through
 * mutateOnce, then cuts the result to largestCase bytes. Every random choice goes through pick on
 * the one mt19937, so a seed fixes the whole sequence of cases. The edits draw on a fixed list of
 * tokens and single bytes.
 */
#include "tests/fuzz/ByteMutator.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace
{
// Fragments that reach the less travelled paths: framing, nesting, entities, references,
// stray and overlong UTF-8, numbers that are not numbers, traversal in names.
constexpr std::array<std::string_view, 24> tokens {
    "<VexmoorSettings ",
    "</VexmoorSettings>",
    "<Parameters>",
    "</Parameters>",
    "<PARAM id=\"Depth\" value=\"",
    "nan",
    "-inf",
    "1e999",
    "<!DOCTYPE x [<!ENTITY a \"aaaa\">]>",
    "&a;",
    "&amp;",
    "&#8364;",
    "&#0;",
    "\x80",
    "\xC0\xAF",
    "\xE0\x80",
    "\xF4\x90\x80\x80",
    "PresetName=\"",
    "<x><x><x><x>",
    "../../",
    "/tmp/",
    "C:\\",
    "VC2!",
    "PK\x03\x04",
};

constexpr std::array<uint8_t, 10> oddBytes { 0x00, 0xFF, 0x7F, 0x80, 0xC0, '<', '>', '&', '"', '/' };

// Keeps repeated ranges within what a few thousand cases can afford.
constexpr size_t largestCase = 1 << 18;
} // namespace

ByteMutator::ByteMutator (uint32_t seed)
    : random (seed)
{
}

size_t ByteMutator::pick (size_t upperExclusive)
{
    // With an upper bound of zero, pick returns 0 without drawing, since a distribution over 0..-1
    // is not valid; this keeps position picks working on an empty buffer.
    return upperExclusive == 0 ? 0 : std::uniform_int_distribution<size_t> (0, upperExclusive - 1) (random);
}

std::vector<uint8_t> ByteMutator::mutate (const std::vector<uint8_t>& original)
{
    auto bytes = original;
    // 1 + pick (4) gives 1 to 4 edits.
    const auto steps = 1 + pick (4);

    for (size_t step = 0; step < steps; ++step)
        mutateOnce (bytes);

    // A single repeat step can add close to largestCase bytes, so the whole result is cut once
    // more at the end.
    if (bytes.size() > largestCase)
        bytes.resize (largestCase);

    return bytes;
}

void ByteMutator::mutateOnce (std::vector<uint8_t>& bytes)
{
    // at ranges over 0..size, so the end itself is a position; there, only inserts and the cut
    // have an effect.
    const auto at = pick (bytes.size() + 1);
    // The length is 1 to 64 bytes, clipped to what lies after at: with 10 bytes and at = 8 it is
    // at most 2, and at the end it is 0.
    const auto length = std::min (bytes.size() - std::min (at, bytes.size()), 1 + pick (64));
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t> (at);

    switch (pick (7))
    {
        case 0:
            if (at < bytes.size())
                bytes[at] ^= static_cast<uint8_t> (1u << pick (8));
            break;

        case 1:
            if (at < bytes.size())
                bytes[at] = oddBytes[pick (oddBytes.size())];
            break;

        case 2: bytes.erase (begin, begin + static_cast<std::ptrdiff_t> (length)); break;

        case 3:
        {
            const std::vector<uint8_t> copy (begin, begin + static_cast<std::ptrdiff_t> (length));
            // The range is copied first because inserting a vector's own elements into it through
            // its iterators is not allowed.
            bytes.insert (bytes.begin() + static_cast<std::ptrdiff_t> (pick (bytes.size() + 1)), copy.begin(), copy.end());
            break;
        }

        case 4:
        {
            const auto token = tokens[pick (tokens.size())];
            bytes.insert (begin, token.begin(), token.end());
            break;
        }

        case 5:
        {
            const std::vector<uint8_t> copy (begin, begin + static_cast<std::ptrdiff_t> (length));
            // There are 1 to 2000 repeats, but the loop stops once the block reaches largestCase,
            // so one step adds less than largestCase plus 64 bytes; an empty range adds nothing.
            const auto repeats = 1 + pick (2000);
            std::vector<uint8_t> repeated;
            for (size_t i = 0; i < repeats && repeated.size() < largestCase; ++i)
                repeated.insert (repeated.end(), copy.begin(), copy.end());
            bytes.insert (bytes.begin() + static_cast<std::ptrdiff_t> (at), repeated.begin(), repeated.end());
            break;
        }

        // The remaining choice truncates at at, so at = 0 empties the case.
        default: bytes.resize (at); break;
    }
}
