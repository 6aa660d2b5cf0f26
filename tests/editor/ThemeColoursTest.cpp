/*
 * Checks that the theme's shared colours hold fixed opaque ARGB values, and that the alpha prefix
 * plus lowercase hex digits parses back to the text colour.
 */
#include "editor/ThemeColours.h"

#include <gtest/gtest.h>

namespace
{
TEST (ThemeColours, AreOpaqueWithTheirValues)
{
    struct Case
    {
        const juce::Colour& colour;
        juce::uint32 argb;
    };
    const Case cases[] = {
        { backgroundColour, 0xff0f0f0f },
        { panelColour, 0xff303030 },
        { brightTextColour, 0xffd5d7d7 },
        { textColour, 0xffb3b3b3 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (c.colour.getARGB(), c.argb);
}

TEST (ThemeColours, DigitCaseDoesNotMatter)
{
    // juce::Colour::fromString reads hex digits in either case, so the uppercase prefix and
    // lowercase digits still match.
    EXPECT_EQ (juce::Colour::fromString (colourAlphaPrefix + "b3b3b3"), textColour);
    EXPECT_EQ (colourAlphaPrefix, "FF");
}
} // namespace
