/*
 * Checks the grain noise generator and the texture image built from it against fixed values. The
 * first greys from the shared seed and the grey after one draw per texture pixel are pinned. Every
 * pixel of the 1800 by 600 ARGB image is compared with a fresh generator replayed row by row, left
 * to right, at alpha ten after premultiplying. The image tests rely on the texture being filled in
 * that order from the same seed, since they replay the sequence that way.
 */
#include "editor/painting/GrainNoise.h"
#include "editor/painting/GrainTexture.h"

#include <gtest/gtest.h>

namespace
{
TEST (GrainTexture, NoiseStartsWithTheKnownGreyLevels)
{
    // Seeded like the texture, so the greys come out in the order the texture's pixels took them.
    GrainNoise noise (GrainTexture::seed);

    // The first of these lands at pixel (0, 0) and the rest along the top row, as the corner test
    // below expects.
    for (const int expected : { 0, 179, 235, 135, 105 })
        EXPECT_EQ (noise.nextGrey(), expected);
}

TEST (GrainTexture, NoiseStaysWithinFortyEightBitsOverTheWholeTexture)
{
    // The product of state and multiplier overflows 64 bits after a few steps; only
    // unsigned wrap-around keeps the low 48 bits right. The last pixel checks all of them.
    GrainNoise noise (GrainTexture::seed);
    std::uint8_t grey = 0;

    // One draw per pixel, so the value kept is the bottom-right pixel's, which the corner test
    // checks at (1799, 599).
    for (int i = 0; i < GrainTexture::width * GrainTexture::height; ++i)
        grey = noise.nextGrey();

    EXPECT_EQ (grey, 150);
}

TEST (GrainTexture, ImageHoldsTheNoiseAtAlphaTen)
{
    const auto image = GrainTexture::create();
    ASSERT_TRUE (image.isValid());
    ASSERT_EQ (image.getFormat(), juce::Image::ARGB);
    ASSERT_EQ (image.getWidth(), 1800);
    ASSERT_EQ (image.getHeight(), 600);

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    GrainNoise noise (GrainTexture::seed);
    int wrongPixels = 0;

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto grey = noise.nextGrey();
            auto expected = juce::PixelARGB (10, grey, grey, grey);
            // The image stores premultiplied pixels, so the expected one goes through the same
            // step and the raw native words can be compared exactly.
            expected.premultiply();

            // Read through BitmapData because getPixelAt hands back an unpremultiplied Colour,
            // which would hide the stored word.
            const auto stored = *reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y));

            if (stored.getNativeARGB() != expected.getNativeARGB())
                ++wrongPixels;
        }
    }

    EXPECT_EQ (wrongPixels, 0);
    EXPECT_EQ (image.getPixelAt (1799, 599).getAlpha(), 10);
}

TEST (GrainTexture, CornerPixelsShowTheirGreyThroughThePremultipliedStore)
{
    const auto image = GrainTexture::create();

    struct Case
    {
        int x, y, grey;
    };

    for (const auto& c : { Case { 0, 0, 0 }, Case { 1, 0, 179 }, Case { 2, 0, 235 }, Case { 3, 0, 135 }, Case { 4, 0, 105 },
                           Case { 1799, 599, 150 } })
    {
        SCOPED_TRACE (testing::Message() << c.x << "," << c.y);
        const auto pixel = image.getPixelAt (c.x, c.y);
        EXPECT_EQ (pixel.getAlpha(), 10);
        // Ten levels of alpha keep the grey to within one step of 255 / 10.
        EXPECT_NEAR (pixel.getRed(), c.grey, 26);
        // Premultiplying scales all three channels alike, so a grey stays a grey when read back.
        EXPECT_EQ (pixel.getRed(), pixel.getGreen());
        EXPECT_EQ (pixel.getRed(), pixel.getBlue());
    }
}
} // namespace
