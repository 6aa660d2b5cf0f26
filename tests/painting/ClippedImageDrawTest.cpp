#include "editor/painting/ClippedImageDraw.h"

#include <gtest/gtest.h>

namespace
{
// Under a clip of several small areas, one of them beyond the image, drawing only the part the
// clip shows lands the same pixels as drawing the whole image, wherever its corner is.
TEST (ClippedImageDraw, GivesTheSamePixelsAsTheWholeImage)
{
    juce::Image picture (juce::Image::ARGB, 120, 80, true);
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            picture.setPixelAt (
                x, y, juce::Colour ((juce::uint8) (2 * x), (juce::uint8) (3 * y), (juce::uint8) (x ^ y), (juce::uint8) (x + y)));

    juce::RectangleList<int> clip;
    for (const auto& area : { juce::Rectangle<int> (5, 7, 30, 20), { 50, 40, 17, 9 }, { 100, 10, 60, 60 }, { 140, 90, 10, 10 } })
        clip.add (area);

    for (const auto corner : { juce::Point<int>(), juce::Point<int> (13, 21), juce::Point<int> (-9, 4) })
    {
        SCOPED_TRACE (corner.toString());
        const auto draw = [&] (bool clipped)
        {
            juce::Image canvas (juce::Image::ARGB, 160, 110, true);
            juce::Graphics g (canvas);
            g.fillAll (juce::Colours::darkslategrey);
            g.reduceClipRegion (clip);

            if (clipped)
                ClippedImageDraw::drawAt (g, picture, corner);
            else
                g.drawImageAt (picture, corner.x, corner.y);

            return canvas;
        };

        const auto whole = draw (false);
        const auto part = draw (true);
        int differing = 0;

        for (int y = 0; y < whole.getHeight(); ++y)
            for (int x = 0; x < whole.getWidth(); ++x)
                differing += whole.getPixelAt (x, y) != part.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (differing, 0);
        EXPECT_NE (part.getPixelAt (110, 30), juce::Colour (juce::Colours::darkslategrey));
    }
}
} // namespace
