#pragma once

#include <juce_graphics/juce_graphics.h>

// Draws an image unscaled with its top-left corner at a point, only the part the graphics' clip
// can show: the software renderer clips an image by cutting the clip's gaps out of its whole
// area, which for a large image under the few small areas of a frame costs far more than the
// pixels drawn. The same pixels as drawing it whole.
namespace ClippedImageDraw
{
void drawAt (juce::Graphics& g, const juce::Image& image, juce::Point<int> topLeft);
} // namespace ClippedImageDraw
