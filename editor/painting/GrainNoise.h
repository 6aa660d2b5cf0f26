#pragma once

#include <cstdint>

// The grain texture's noise: a 48-bit linear congruential generator whose top eight bits
// give one grey level per pixel, so the texture is the same on every machine.
class GrainNoise final
{
public:
    explicit GrainNoise (std::uint64_t seed) noexcept
        : state (seed & stateMask)
    {
    }

    std::uint8_t nextGrey() noexcept
    {
        state = (state * multiplier + increment) & stateMask;
        return static_cast<std::uint8_t> (state >> 40);
    }

private:
    static constexpr std::uint64_t multiplier = 25214903917ull;
    static constexpr std::uint64_t increment = 11ull;
    static constexpr std::uint64_t stateMask = (std::uint64_t (1) << 48) - 1;

    std::uint64_t state;
};
