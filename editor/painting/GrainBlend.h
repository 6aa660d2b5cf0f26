#pragma once

#include <cstdint>

// The software renderer's blend of the grain over opaque pixels, done on whole rows of bytes:
// each channel keeps (256 - alpha) / 256 of itself and gains the grain's premultiplied
// channel, clamped at 255. Gives the renderer's pixels exactly, many at a time.
namespace GrainBlend
{
void blendRow (std::uint8_t* out, const std::uint8_t* picture, const std::uint8_t* grain, const std::uint8_t* alpha,
               int numBytes) noexcept;
} // namespace GrainBlend
