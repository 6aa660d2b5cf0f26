#pragma once

#include <cstdint>

namespace krellix
{
// The xorshift generator rooms are built from: the same state always yields the same room.
class Random final
{
public:
    explicit Random (std::uint32_t initialState) noexcept
        : state (initialState == 0 ? 1u : initialState)
    {
    }

    // A value in [0, 1) from the low 16 bits of the advanced state.
    float next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float> (state & 0xFFFFu) / 65536.0f;
    }

private:
    std::uint32_t state;
};
} // namespace krellix
