#pragma once

#include <juce_graphics/juce_graphics.h>

// The faint noise laid over the whole editor, made once at the largest editor size and
// stretched to the current one.
namespace GrainTexture
{
constexpr int width = 1800;
constexpr int height = 600;
constexpr juce::uint8 alpha = 10;
constexpr std::uint64_t seed = 42;

juce::Image create();
} // namespace GrainTexture
