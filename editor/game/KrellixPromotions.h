#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace krellix
{
// A slogan for the title screen's speech bubble and the product page a click on it opens.
struct Promotion
{
    const char* slogan;
    const char* address;
};

// The title screen shows one of these, picked at random per game.
inline constexpr std::array<Promotion, 4> promotions { {
    { "THREE BANDS, UP AND DOWN. SQUASH IT ALL WITH VEXMOOR!", "https://www.quillfen.com/products/vexmoor" },
    { "NEW PRESET PACKS FOR VEXMOOR: CLICK HERE!", "https://www.quillfen.com/products/vexmoor-presets" },
    { "MORE TOOLS FOR YOUR MIX FROM QUILLFEN. TAKE A LOOK!", "https://www.quillfen.com/products" },
    { "FREE PLUG-INS FROM QUILLFEN. GRAB THEM NOW!", "https://www.quillfen.com/products/free" },
} };
} // namespace krellix
