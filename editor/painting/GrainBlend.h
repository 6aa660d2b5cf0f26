#pragma once

#include <cstdint>

// The software renderer's blend of an opaque-alpha grain over opaque pixels, done on whole rows
// of bytes: each channel keeps keep/256 of itself and gains the grain's premultiplied channel,
// clamped at 255. Gives the renderer's pixels exactly, many at a time.
namespace GrainBlend
{
void blendRow (std::uint8_t* out, const std::uint8_t* picture, const std::uint8_t* grain, unsigned keep, int numBytes) noexcept;
} // namespace GrainBlend
