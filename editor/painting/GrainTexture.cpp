/*
 * Builds the grain texture: an ARGB image of the namespace's width and height, filled pixel by
 * pixel with grey noise from a seeded generator, every pixel at the same low alpha.
 */
#include "editor/painting/GrainTexture.h"

#include "editor/painting/GrainNoise.h"

namespace GrainTexture
{
juce::Image create()
{
    // Starts cleared to transparent, though the loops below overwrite every pixel.
    juce::Image image (juce::Image::ARGB, width, height, true);
    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
    GrainNoise noise (seed);

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const auto grey = noise.nextGrey();
            pixels.setPixelColour (x, y, juce::Colour (grey, grey, grey, alpha));
        }
    }

    return image;
}
} // namespace GrainTexture
