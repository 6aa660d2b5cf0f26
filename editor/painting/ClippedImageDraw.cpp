#include "editor/painting/ClippedImageDraw.h"

namespace ClippedImageDraw
{
// The clip is moved into image coordinates and intersected with the image, and only that part is
// drawn at its offset. An image at (10,10) under clip (50,50,20,20) draws area (40,40,20,20) at
// (50,50).
void drawAt (juce::Graphics& g, const juce::Image& image, juce::Point<int> topLeft)
{
    const auto area = image.getBounds().getIntersection (g.getClipBounds() - topLeft);

    if (! area.isEmpty())
        g.drawImageAt (image.getClippedImage (area), topLeft.x + area.getX(), topLeft.y + area.getY());
}
} // namespace ClippedImageDraw
