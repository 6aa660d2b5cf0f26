#include "engine/platform/TemporarySibling.h"

#include <atomic>
#include <random>

namespace qf::platform
{
juce::File makeTemporarySibling (const juce::File& target)
{
    static std::atomic<juce::uint32> counter { 0 };
    std::random_device entropy;
    const auto random = (static_cast<juce::uint64> (entropy()) << 32) ^ entropy();

    return target.getSiblingFile (".qf-" + juce::String::toHexString (static_cast<juce::int64> (random)) + "-" +
                                  juce::String (counter++) + ".tmp");
}
} // namespace qf::platform
