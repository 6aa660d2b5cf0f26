/*
 * Hashes the parameter ID one UTF-8 byte at a time. Each byte is XORed in, then the hash is
 * multiplied by the prime, wrapping at 32 bits.
 */
#include "plugin/clap/ClapParameterIds.h"

namespace ClapParameterIds
{
clap_id fromParameterId (const juce::String& parameterId) noexcept
{
    constexpr clap_id offsetBasis = 2166136261u;
    constexpr clap_id prime = 16777619u;

    auto hash = offsetBasis;

    for (auto* byte = parameterId.toRawUTF8(); *byte != 0; ++byte)
    {
        hash ^= static_cast<unsigned char> (*byte);
        hash *= prime;
    }

    return hash;
}
} // namespace ClapParameterIds
