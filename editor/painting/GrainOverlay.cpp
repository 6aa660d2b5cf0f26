/*
 * Lays the grain texture over the editor. stretch caches the texture at the editor's size and
 * splits it into a colour image and an alpha image, both RGB, so rows can be blended byte by byte.
 * draw paints the stretched texture everywhere except areas already grained. drawWithGrain blends
 * grain into a copy of a picture for one area and returns that area for the caller to exclude.
 * stretched, grainChannels, grainAlphas and composed persist between frames and are rebuilt only
 * on size changes.
 */
#include "editor/painting/GrainOverlay.h"

#include "editor/painting/ClippedImageDraw.h"
#include "editor/painting/GrainBlend.h"

void GrainOverlay::draw (juce::Graphics& g, const juce::Image& texture, juce::Rectangle<int> editorBounds,
                         juce::Rectangle<int> grainedAlready)
{
    // Nothing is drawn when the texture is invalid, the bounds are empty, or the clip misses the
    // editor.
    if (! texture.isValid() || editorBounds.isEmpty() || ! g.clipRegionIntersects (editorBounds))
        return;

    stretch (texture, editorBounds);

    juce::Graphics::ScopedSaveState state (g);

    // Excluding the areas that already hold grain keeps the grain from being applied twice there.
    g.excludeClipRegion (grainedAlready);

    g.setOpacity (1.0f);
    ClippedImageDraw::drawAt (g, stretched, editorBounds.getPosition());
}

juce::Rectangle<int> GrainOverlay::drawWithGrain (juce::Graphics& g, const juce::Image& texture,
                                                  juce::Rectangle<int> editorBounds, const juce::Image& picture,
                                                  juce::Rectangle<int> area)
{
    // An RGB picture is required because blendRow pairs its bytes with the RGB grain images at the
    // same offsets.
    if (! texture.isValid() || editorBounds.isEmpty() || picture.getFormat() != juce::Image::RGB)
        return {};

    stretch (texture, editorBounds);

    const auto drawn = area.getIntersection (picture.getBounds())
                           .getIntersection (editorBounds.withZeroOrigin())
                           .getIntersection (g.getClipBounds());

    if (drawn.isEmpty())
        return {};

    // composed is reallocated only when the picture's size changes.
    if (composed.getBounds() != picture.getBounds())
        composed = juce::Image (juce::Image::RGB, picture.getWidth(), picture.getHeight(), false, juce::SoftwareImageType());

    {
        const juce::Image::BitmapData from (picture, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData grain (grainChannels, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData alphas (grainAlphas, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData to (composed, juce::Image::BitmapData::writeOnly);
        const auto x = drawn.getX();

        // All four images are RGB, so one stride gives the byte length of a row in each of them.
        for (int y = drawn.getY(); y < drawn.getBottom(); ++y)
            GrainBlend::blendRow (to.getPixelPointer (x, y), from.getPixelPointer (x, y), grain.getPixelPointer (x, y),
                                  alphas.getPixelPointer (x, y), drawn.getWidth() * to.pixelStride);
    }

    juce::Graphics::ScopedSaveState state (g);
    // Reducing the clip to drawn keeps stale pixels of composed outside that area from showing;
    // composed uses the picture's coordinates, so it is placed at the origin.
    g.reduceClipRegion (drawn);
    g.setOpacity (1.0f);
    ClippedImageDraw::drawAt (g, composed, {});
    return drawn;
}

void GrainOverlay::stretch (const juce::Image& texture, juce::Rectangle<int> editorBounds)
{
    // The rebuild runs only when the editor's size differs from the cached stretched image.
    if (stretched.getBounds() == editorBounds.withZeroOrigin())
        return;

    stretched = texture.rescaled (editorBounds.getWidth(), editorBounds.getHeight(), juce::Graphics::mediumResamplingQuality);
    grainChannels = juce::Image (juce::Image::RGB, stretched.getWidth(), stretched.getHeight(), false, juce::SoftwareImageType());
    grainAlphas = juce::Image (juce::Image::RGB, stretched.getWidth(), stretched.getHeight(), false, juce::SoftwareImageType());

    const juce::Image::BitmapData from (stretched, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData channels (grainChannels, juce::Image::BitmapData::writeOnly);
    const juce::Image::BitmapData alphas (grainAlphas, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < from.height; ++y)
    {
        for (int x = 0; x < from.width; ++x)
        {
            const auto* pixel = reinterpret_cast<const juce::PixelARGB*> (from.getPixelPointer (x, y));
            // The colour channels go to grainChannels, and the alpha is copied into all three
            // channels of grainAlphas, so blendRow finds each colour byte's alpha at the same
            // offset.
            reinterpret_cast<juce::PixelRGB*> (channels.getPixelPointer (x, y))->set (*pixel);
            const auto alpha = pixel->getAlpha();
            reinterpret_cast<juce::PixelRGB*> (alphas.getPixelPointer (x, y))->setARGB (0xff, alpha, alpha, alpha);
        }
    }
}
