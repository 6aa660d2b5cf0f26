/*
 * Checks the game's embedded art: the sprite sheet's PNG header and decoded size, that sprite
 * pixels fall exactly inside the sprite rectangles, which colours count as transparent, and that
 * the pixel font has usable outlines. Each test reads the embedded resources directly or through
 * the game's static helpers, with no game instance.
 */
#include "editor/game/KrellixGame.h"
#include "editor/game/KrellixSprites.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

namespace
{
namespace sprites = krellix::sprites;

// Half-open test: a rectangle at x 10 with width 4 holds x 10 to 13 but not 14.
bool contains (const sprites::Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// Reads four bytes as one unsigned 32-bit big-endian number, the byte order PNG uses for its
// header fields.
std::uint32_t bigEndian (const unsigned char* bytes)
{
    return (std::uint32_t) bytes[0] << 24 | (std::uint32_t) bytes[1] << 16 | (std::uint32_t) bytes[2] << 8 | bytes[3];
}

TEST (GameAssetsTest, SpriteSheetIsAn8BitRgbPngWithoutAlpha)
{
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so the type sits at offset 12, width at 16, height at 20, bit depth at 24 and colour type at
    // 25; the size check keeps these reads inside the data.
    const auto* png = reinterpret_cast<const unsigned char*> (BinaryData::GameSpriteSheet_png);
    ASSERT_GT (BinaryData::GameSpriteSheet_pngSize, 26);
    EXPECT_EQ (std::string (reinterpret_cast<const char*> (png + 12), 4), "IHDR");
    EXPECT_EQ (bigEndian (png + 16), 528u);
    EXPECT_EQ (bigEndian (png + 20), 180u);
    EXPECT_EQ (png[24], 8) << "bit depth";
    EXPECT_EQ (png[25], 2) << "colour type: RGB";

    const auto sheet = KrellixGame::getSpriteSheet();
    ASSERT_TRUE (sheet.isValid());
    EXPECT_EQ (sheet.getWidth(), sprites::sheetWidth);
    EXPECT_EQ (sheet.getHeight(), sprites::sheetHeight);
    EXPECT_FALSE (sheet.hasAlphaChannel());
    // Both bottom corners carry the sheet's background colour, which the transparent-colours test
    // below shows isSpritePixel rejects.
    EXPECT_EQ (sheet.getPixelAt (527, 179), juce::Colour (0x52, 0x02, 0x07));
    EXPECT_EQ (sheet.getPixelAt (0, 179), juce::Colour (0x52, 0x02, 0x07));
}

TEST (GameAssetsTest, SpritePixelsFillEveryRectangleAndNothingElse)
{
    const auto sheet = KrellixGame::getSpriteSheet();
    const auto rects = sprites::allRects();
    // Every rectangle must hold at least one sprite pixel and every sprite pixel must lie in some
    // rectangle, so the sheet and the rectangle table cannot drift apart unnoticed.
    EXPECT_EQ (rects.size(), 31u);

    for (const auto& r : rects)
    {
        SCOPED_TRACE (juce::String (r.x) + ", " + juce::String (r.y));
        EXPECT_LE (r.x + r.w, sprites::sheetWidth);
        EXPECT_LE (r.y + r.h, sprites::sheetHeight);

        int count = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                count += KrellixGame::isSpritePixel (sheet.getPixelAt (x, y)) ? 1 : 0;

        EXPECT_GT (count, 0);
    }

    int strays = 0;
    for (int y = 0; y < sheet.getHeight(); ++y)
        for (int x = 0; x < sheet.getWidth(); ++x)
            if (KrellixGame::isSpritePixel (sheet.getPixelAt (x, y)) &&
                std::none_of (rects.begin(), rects.end(), [x, y] (const sprites::Rect& r) { return contains (r, x, y); }))
                ++strays;

    EXPECT_EQ (strays, 0);
}

TEST (GameAssetsTest, TransparentColoursOfTheSheet)
{
    struct Case
    {
        juce::uint8 r, g, b;
        bool sprite;
    };

    // Near-black colours and the sheet's background are not sprite pixels; raising one channel by
    // one, as 1,1,1 to 2,1,1 or blue 0x07 to 0x08, already makes a sprite pixel.
    for (const auto& c : { Case { 0, 0, 0, false }, Case { 1, 1, 1, false }, Case { 0x52, 0x02, 0x07, false },
                           Case { 2, 1, 1, true }, Case { 0x52, 0x02, 0x08, true }, Case { 255, 255, 255, true } })
        EXPECT_EQ (KrellixGame::isSpritePixel (juce::Colour (c.r, c.g, c.b)), c.sprite)
            << (int) c.r << " " << (int) c.g << " " << (int) c.b;
}

TEST (GameAssetsTest, PixelFontHasOutlinesForLettersDigitsAndColon)
{
    const auto typeface =
        juce::Typeface::createSystemTypefaceFor (BinaryData::PixelSquare8_ttf, BinaryData::PixelSquare8_ttfSize);
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), "Pixel Square 8");

    const juce::String characters ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:");
    const juce::Font font = juce::Font (typeface).withHeight (8.0f);

    for (const auto character : characters)
    {
        SCOPED_TRACE (juce::String::charToString (character));
        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, juce::String::charToString (character), 0.0f, 0.0f);
        ASSERT_EQ (glyphs.getNumGlyphs(), 1);

        juce::Path outline;
        glyphs.getGlyph (0).createPath (outline);
        EXPECT_FALSE (outline.isEmpty());
        EXPECT_LE (outline.getBounds().getHeight(), 8.0f);
    }

    // Space is 6 units wide at height 8, and lower-case text takes the same width as capitals.
    EXPECT_FLOAT_EQ (font.getStringWidthFloat (" "), 6.0f);
    EXPECT_FLOAT_EQ (font.getStringWidthFloat ("score"), font.getStringWidthFloat ("SCORE"));
}
} // namespace
