#include "editor/ShadowPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// A mask larger than this on either side is not worth a shadow.
constexpr int maxMaskSide = 8192;

// Three running-sum box passes over one line, each value taken as 0 beyond the ends. The sums
// are kept whole between passes, so rounding happens once, and the two buffers swap roles so
// that the result is in `values` again. Each pass runs in stretches where the window's ends
// are inside the line or not, so the inner loops carry no tests.
template <typename Value>
void blurLine (std::vector<Value>& values, std::vector<Value>& scratch, int length, int halfWidth)
{
    // Position i takes in value i + halfWidth below addEnd and lets go of i - halfWidth - 1 from dropStart.
    const auto addEnd = juce::jlimit (0, length, length - halfWidth);
    const auto dropStart = juce::jmin (length, halfWidth + 1);

    for (int pass = 0; pass < 3; ++pass)
    {
        const auto* in = values.data();
        auto* out = scratch.data();
        Value sum = 0;

        for (int i = 0; i < halfWidth && i < length; ++i)
            sum += in[i];

        int i = 0;

        for (; i < juce::jmin (addEnd, dropStart); ++i)
            out[i] = sum += in[i + halfWidth];

        for (; i < addEnd; ++i)
            out[i] = sum += in[i + halfWidth] - in[i - halfWidth - 1];

        for (; i < dropStart; ++i)
            out[i] = sum;

        for (; i < length; ++i)
            out[i] = sum -= in[i - halfWidth - 1];

        values.swap (scratch);
    }
}

// Three box passes each way come close to a Gaussian whose reach is about the radius. Columns
// are blurred in strips read row by row, so the bitmap is walked in memory order.
void blurMask (juce::Image& image, juce::Rectangle<int> area, int halfWidth)
{
    if (halfWidth <= 0)
        return;

    juce::Image::BitmapData bitmap (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                    juce::Image::BitmapData::readWrite);
    const auto window = (float) (2 * halfWidth + 1);
    const auto toLevel = 1.0f / (window * window * window);
    const auto longest = (size_t) juce::jmax (bitmap.width, bitmap.height);

    std::vector<int> values (longest), scratch (longest);

    for (int row = 0; row < bitmap.height; ++row)
    {
        auto* pixels = bitmap.getLinePointer (row);

        for (int i = 0; i < bitmap.width; ++i)
            values[(size_t) i] = pixels[i * bitmap.pixelStride];

        blurLine (values, scratch, bitmap.width, halfWidth);

        for (int i = 0; i < bitmap.width; ++i)
            pixels[i * bitmap.pixelStride] = (juce::uint8) ((float) values[(size_t) i] * toLevel + 0.5f);
    }

    constexpr int stripWidth = 64;
    const auto height = (size_t) bitmap.height;
    std::vector<int> strip (stripWidth * height);

    for (int first = 0; first < bitmap.width; first += stripWidth)
    {
        const auto columns = juce::jmin (stripWidth, bitmap.width - first);

        for (int row = 0; row < bitmap.height; ++row)
        {
            const auto* pixels = bitmap.getPixelPointer (first, row);
            for (int c = 0; c < columns; ++c)
                strip[(size_t) c * height + (size_t) row] = pixels[c * bitmap.pixelStride];
        }

        for (int c = 0; c < columns; ++c)
        {
            std::copy_n (strip.begin() + (std::ptrdiff_t) ((size_t) c * height), height, values.begin());
            blurLine (values, scratch, bitmap.height, halfWidth);
            std::copy_n (values.begin(), height, strip.begin() + (std::ptrdiff_t) ((size_t) c * height));
        }

        for (int row = 0; row < bitmap.height; ++row)
        {
            auto* pixels = bitmap.getPixelPointer (first, row);
            for (int c = 0; c < columns; ++c)
                pixels[c * bitmap.pixelStride] =
                    (juce::uint8) ((float) strip[(size_t) c * height + (size_t) row] * toLevel + 0.5f);
        }
    }
}

// How much of each pixel from first on a span from start to end covers, blurred as blurMask
// blurs, as proportions.
std::vector<float> blurredCoverage (float start, float end, int first, int length, int halfWidth)
{
    std::vector<float> values ((size_t) length), scratch ((size_t) length);

    for (int i = 0; i < length; ++i)
    {
        const auto pixel = (float) (first + i);
        values[(size_t) i] = juce::jlimit (0.0f, 1.0f, juce::jmin (end, pixel + 1.0f) - juce::jmax (start, pixel));
    }

    if (halfWidth <= 0)
        return values;

    blurLine (values, scratch, length, halfWidth);
    const auto window = (float) (2 * halfWidth + 1);
    const auto toProportion = 1.0f / (window * window * window);

    for (auto& value : values)
        value *= toProportion;

    return values;
}

// A box blur of a rectangle is the product of the blurs of its two sides, so the mask needs two
// short lines blurred instead of the whole area.
void fillBlurredRectangle (juce::Image& image, juce::Rectangle<int> area, juce::Rectangle<float> rectangle, int halfWidth)
{
    const auto columns = blurredCoverage (rectangle.getX(), rectangle.getRight(), area.getX(), area.getWidth(), halfWidth);
    const auto rows = blurredCoverage (rectangle.getY(), rectangle.getBottom(), area.getY(), area.getHeight(), halfWidth);
    const juce::Image::BitmapData bitmap (image, 0, 0, area.getWidth(), area.getHeight(), juce::Image::BitmapData::writeOnly);

    for (int row = 0; row < bitmap.height; ++row)
    {
        const auto rowLevel = 255.0f * rows[(size_t) row];
        auto* pixels = bitmap.getLinePointer (row);

        for (int column = 0; column < bitmap.width; ++column)
            pixels[column * bitmap.pixelStride] = (juce::uint8) (rowLevel * columns[(size_t) column] + 0.5f);
    }
}

// Memory is only reused while no copy of the painter shares it; a reused image keeps its pixels.
void reuseOrAllocate (juce::Image& image, juce::Image::PixelFormat format, int width, int height)
{
    constexpr int step = 64;

    if (image.isValid() && image.getReferenceCount() == 1 && image.getFormat() == format && image.getWidth() >= width &&
        image.getHeight() >= height && image.getWidth() <= width + 2 * step && image.getHeight() <= height + 2 * step)
        return;

    const auto roundUp = [] (int value) { return (value + step - 1) / step * step; };
    image = juce::Image (format, roundUp (width), roundUp (height), true, juce::SoftwareImageType());
}

int blurHalfWidthFor (int radius, float scale) { return juce::jmax (0, juce::roundToInt ((float) radius * scale / 3.0f)); }

// Wide blurs are made at half the resolution and enlarged when coloured: the result looks the
// same and costs a quarter.
int maskReductionFor (int radius, float scale) { return blurHalfWidthFor (radius, scale) >= 3 ? 2 : 1; }

// Logical pixels beyond a shape that its mask at this scale colours: the mask pixel the edge
// lies in and the three box passes beyond it, a pixel more where the enlargement blends in the
// next mask pixel, and one for the smoothing of a mask drawn scaled.
float reachAtScale (int radius, float scale)
{
    const auto reduction = maskReductionFor (radius, scale);
    const auto halfWidth = blurHalfWidthFor (radius, scale / (float) reduction);
    const auto physical = reduction * (3 * halfWidth + 1) + reduction - 1 + (scale != 1.0f ? 1 : 0);
    return (float) physical / scale;
}
} // namespace

bool ShadowPainter::MaskKey::operator== (const MaskKey& other) const
{
    return radius == other.radius && spread == other.spread && scale == other.scale && stroke == other.stroke &&
           rectangle == other.rectangle && limit == other.limit && path == other.path;
}

int ShadowPainter::getReach (int radius, int spread, float scale)
{
    return (int) std::ceil (reachAtScale (juce::jmax (0, radius), scale)) + juce::jmax (0, spread);
}

int ShadowPainter::getReachAtAnyScale (int radius, int spread)
{
    constexpr float largestScale = 4.0f;
    radius = juce::jmax (0, radius);
    auto reach = reachAtScale (radius, 1.0f);

    // Between the scales where the blur's width rounds to a step wider, the reach shrinks as the
    // scale grows: the widest is just past each step. The steps of the reduced mask's width
    // fall on every other one of these.
    for (int step = 1; radius > 0 && 1.5f * (float) step <= largestScale * (float) radius; ++step)
    {
        const auto scale = 1.5f * (float) step / (float) radius * 1.0001f;
        if (scale > 1.0f)
            reach = juce::jmax (reach, reachAtScale (radius, scale));
    }

    return (int) std::ceil (reach) + juce::jmax (0, spread);
}

ShadowPainter::ShadowPainter (const ShadowParameters& parametersToUse)
    : parameters (parametersToUse)
{
}

void ShadowPainter::setParameters (const ShadowParameters& newParameters) { parameters = newParameters; }

void ShadowPainter::render (juce::Graphics& g, const juce::Path& path) { renderShape (g, path, std::nullopt, false); }

void ShadowPainter::render (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke)
{
    renderShape (g, path, stroke, false);
}

void ShadowPainter::renderRectangle (juce::Graphics& g, juce::Rectangle<float> rectangle)
{
    juce::Path path;
    path.addRectangle (rectangle);
    renderShape (g, path, std::nullopt, true);
}

void ShadowPainter::renderShape (juce::Graphics& g, const juce::Path& path, const std::optional<juce::PathStrokeType>& stroke,
                                 bool rectangle)
{
    if (path.isEmpty() || parameters.colour.isTransparent() || g.getClipBounds().isEmpty())
        return;

    MaskKey key { path,
                  stroke,
                  rectangle,
                  juce::jmax (0, parameters.radius),
                  juce::jmax (0, parameters.spread),
                  g.getInternalContext().getPhysicalPixelScaleFactor(),
                  limitedToClip ? g.getClipBounds() - parameters.offset : juce::Rectangle<int>() };

    if (! maskKey.has_value() || ! (*maskKey == key))
    {
        makeMask (key);
        maskKey = std::move (key);
    }

    if (! mask.isValid())
        return;

    const auto scale = maskKey->scale;
    juce::Graphics::ScopedSaveState state (g);

    if (scale == 1.0f)
    {
        // Whole pixels: blitting the mask already in its colour is far cheaper than filling
        // through an alpha clip of the same size.
        if (colouredMaskColour != parameters.colour)
            makeColouredMask();

        // Only the part in use: the rest of a reused image is left over from larger masks.
        g.setOpacity (1.0f);
        g.drawImageAt (colouredMask.getClippedImage ({ maskSize.x * maskReduction, maskSize.y * maskReduction }),
                       maskOrigin.x * maskReduction + parameters.offset.x, maskOrigin.y * maskReduction + parameters.offset.y);
        return;
    }

    const auto toLogical = juce::AffineTransform::translation ((float) maskOrigin.x, (float) maskOrigin.y)
                               .scaled ((float) maskReduction / scale)
                               .translated ((float) parameters.offset.x, (float) parameters.offset.y);

    g.setColour (parameters.colour);
    g.drawImageTransformed (mask, toLogical, true);
}

void ShadowPainter::makeColouredMask()
{
    colouredMaskColour = parameters.colour;

    // A new mask in the same colour (a moving shape) reuses the levels. The two-times
    // enlargement blends in sixteenths; masks used as they are need whole alpha levels only.
    const auto steps = maskReduction == 1 ? 1 : 16;
    if (colourLevelsColour != parameters.colour || colourLevels.size() != (size_t) (steps * 255 + 1))
        makeColourLevels (steps);

    const auto& levels = colourLevels;

    // Only the part of a reused image the shape was drawn in: beyond it all is clear.
    const juce::Image::BitmapData source (mask, 0, 0, maskSize.x, maskSize.y, juce::Image::BitmapData::readOnly);
    reuseOrAllocate (colouredMask, juce::Image::ARGB, source.width * maskReduction, source.height * maskReduction);
    const juce::Image::BitmapData destination (colouredMask, 0, 0, source.width * maskReduction, source.height * maskReduction,
                                               juce::Image::BitmapData::readWrite);

    // Every pixel in use is written, level 0 as a clear one.
    if (maskReduction == 1)
    {
        for (int row = 0; row < source.height; ++row)
        {
            const auto* alphas = source.getLinePointer (row);
            auto* pixels = reinterpret_cast<juce::PixelARGB*> (destination.getLinePointer (row));

            for (int column = 0; column < source.width; ++column)
                pixels[column] = levels[alphas[column * source.pixelStride]];
        }

        return;
    }

    // Twice the size, each new pixel between its four nearest mask pixels with weights of
    // three quarters and one quarter each way; beyond the mask counts as 0.
    const auto lineOf = [&source] (int row) -> const juce::uint8*
    { return row >= 0 && row < source.height ? source.getLinePointer (row) : nullptr; };

    std::vector<int> blended ((size_t) source.width + 2);

    for (int row = 0; row < destination.height; ++row)
    {
        const auto nearRow = row >> 1;
        const auto* nearLine = lineOf (nearRow);
        const auto* farLine = lineOf ((row & 1) == 0 ? nearRow - 1 : nearRow + 1);

        for (int column = 0; column < source.width; ++column)
        {
            const auto offset = column * source.pixelStride;
            blended[(size_t) column + 1] =
                (nearLine != nullptr ? 3 * nearLine[offset] : 0) + (farLine != nullptr ? farLine[offset] : 0);
        }

        auto* pixels = reinterpret_cast<juce::PixelARGB*> (destination.getLinePointer (row));

        for (size_t column = 0; column < (size_t) source.width; ++column)
        {
            const auto near = 3 * blended[column + 1];
            pixels[2 * column] = levels[(size_t) (near + blended[column])];
            pixels[2 * column + 1] = levels[(size_t) (near + blended[column + 2])];
        }
    }
}

void ShadowPainter::makeColourLevels (int steps)
{
    colourLevelsColour = parameters.colour;

    colourLevels.resize ((size_t) (steps * 255 + 1));
    for (size_t level = 0; level < colourLevels.size(); ++level)
        colourLevels[level] = parameters.colour.withMultipliedAlpha ((float) level / ((float) steps * 255.0f)).getPixelARGB();
}

void ShadowPainter::makeMask (const MaskKey& key)
{
    // Spread moves the outline out on every side: the path is scaled about its bounds
    // before it is stroked, so a stroked arc glows as a wider arc, not as a thick band.
    juce::Path grown (key.path);
    if (key.spread > 0)
    {
        // A path without width or height (an arc of no length) cannot be scaled to grow:
        // it casts no shadow.
        if (grown.getBounds().isEmpty())
        {
            colouredMaskColour.reset();
            mask = {};
            return;
        }

        const auto bounds = grown.getBounds().expanded ((float) key.spread);
        grown.scaleToFit (bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight(), false);
    }

    juce::Path shape;
    if (key.stroke.has_value())
        key.stroke->createStrokedPath (shape, grown);
    else
        shape = grown;

    maskReduction = maskReductionFor (key.radius, key.scale);
    const auto maskScale = key.scale / (float) maskReduction;
    shape.applyTransform (juce::AffineTransform::scale (maskScale));

    const auto halfWidth = blurHalfWidthFor (key.radius, maskScale);
    const auto padding = 3 * halfWidth + 2;
    auto area = shape.getBounds().getSmallestIntegerContainer().expanded (padding);

    // Mask pixels further than the padding beyond the limit never reach a pixel within it.
    if (! key.limit.isEmpty())
        area = area.getIntersection ((key.limit.toFloat() * maskScale).getSmallestIntegerContainer().expanded (padding));

    colouredMaskColour.reset();

    if (area.isEmpty() || area.getWidth() > maxMaskSide || area.getHeight() > maxMaskSide)
    {
        mask = {};
        return;
    }

    // Drawn whole when scaled: what lies beyond the part in use must be clear.
    reuseOrAllocate (mask, juce::Image::SingleChannel, area.getWidth(), area.getHeight());
    mask.clear (mask.getBounds());
    maskOrigin = area.getPosition();
    maskSize = { area.getWidth(), area.getHeight() };

    if (key.rectangle)
    {
        fillBlurredRectangle (mask, area, shape.getBounds(), halfWidth);
    }
    else
    {
        {
            juce::Graphics maskGraphics (mask);
            const auto placement = juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY());
            maskGraphics.setColour (juce::Colours::white);
            maskGraphics.fillPath (shape, placement);
        }

        blurMask (mask, { maskSize.x, maskSize.y }, halfWidth);
    }

    ++blurCount;
}
