/*
 * Names temporary files beside a target as a prefix, the hexadecimal of a 64-bit random number, a
 * dash, a per-process counter and a suffix. It also recognises exactly that shape again, so a
 * sweep can tell these files from any other.
 */
#include "engine/platform/TemporarySibling.h"

#include <atomic>
#include <random>

namespace qf::platform
{
namespace
{
constexpr std::string_view namePrefix = ".qf-";
constexpr std::string_view nameSuffix = ".tmp";

bool isHexDigit (char c) noexcept { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }
bool isDecimalDigit (char c) noexcept { return c >= '0' && c <= '9'; }

// The length of the run of digits at the start of the text, when it is 1 to maxDigits long.
template <typename IsDigit>
size_t digitRun (std::string_view text, size_t maxDigits, IsDigit isDigit) noexcept
{
    size_t length = 0;

    while (length < text.size() && isDigit (text[length]))
        ++length;

    // A run longer than maxDigits yields 0, the same as no run, so callers treat both as a
    // mismatch.
    return length <= maxDigits ? length : 0;
}
} // namespace

juce::File makeTemporarySibling (const juce::File& target)
{
    // Shared by all threads: each increment is atomic and gives a distinct number, so names differ
    // even when two random draws match.
    static std::atomic<juce::uint32> counter { 0 };
    std::random_device entropy;
    const auto random = (static_cast<juce::uint64> (entropy()) << 32) ^ entropy();

    return target.getSiblingFile (juce::String (namePrefix.data(), namePrefix.size()) +
                                  juce::String::toHexString (static_cast<juce::int64> (random)) + "-" + juce::String (counter++) +
                                  juce::String (nameSuffix.data(), nameSuffix.size()));
}

bool isTemporarySiblingName (std::string_view name) noexcept
{
    if (name.size() <= namePrefix.size() + nameSuffix.size() || name.substr (0, namePrefix.size()) != namePrefix ||
        name.substr (name.size() - nameSuffix.size()) != nameSuffix)
        return false;

    // The random part (a 64-bit number) and the counter (a 32-bit one) between them.
    const auto middle = name.substr (namePrefix.size(), name.size() - namePrefix.size() - nameSuffix.size());
    const auto random = digitRun (middle, 16, isHexDigit);

    // For ".qf-1a2b-7.tmp" the middle is "1a2b-7"; the run is 4 and middle[4] is the dash.
    if (random == 0 || random >= middle.size() || middle[random] != '-')
        return false;

    const auto counter = middle.substr (random + 1);
    // The counter must be all digits. Empty gives 0, and 11 digits also give 0, not 11, so both
    // fail.
    return digitRun (counter, 10, isDecimalDigit) == counter.size() && ! counter.empty();
}
} // namespace qf::platform
