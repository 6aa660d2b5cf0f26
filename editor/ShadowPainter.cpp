#include "editor/ShadowPainter.h"

#include <array>
#include <cstring>
#include <vector>

namespace
{
// A mask larger than this on either side is not worth a shadow.
constexpr int maxMaskSide = 8192;

// One running-sum box blur along each row of a single-channel bitmap.
void boxBlurRows (juce::Image::BitmapData& bitmap, int halfWidth, std::vector<int>& line)
{
    const int length = bitmap.width;
    const int window = 2 * halfWidth + 1;
    line.resize ((size_t) length);

    for (int row = 0; row < bitmap.height; ++row)
    {
        auto* pixels = bitmap.getLinePointer (row);

        for (int i = 0; i < length; ++i)
            line[(size_t) i] = pixels[i * bitmap.pixelStride];

        int sum = 0;
        for (int i = 0; i < halfWidth && i < length; ++i)
            sum += line[(size_t) i];

        for (int i = 0; i < length; ++i)
        {
            if (i + halfWidth < length)
                sum += line[(size_t) (i + halfWidth)];
            if (i - halfWidth - 1 >= 0)
                sum -= line[(size_t) (i - halfWidth - 1)];

            pixels[i * bitmap.pixelStride] = (juce::uint8) ((sum + window / 2) / window);
        }
    }
}

// The same blur down each column, walked row by row with one running sum per column so the
// memory is read in order; the rows the window leaves are read from an untouched copy.
void boxBlurColumns (juce::Image::BitmapData& bitmap, int halfWidth, std::vector<int>& sums, std::vector<juce::uint8>& source)
{
    const int width = bitmap.width;
    const int height = bitmap.height;
    const int window = 2 * halfWidth + 1;
    const auto rowBytes = (size_t) width * (size_t) bitmap.pixelStride;

    source.resize (rowBytes * (size_t) height);
    for (int row = 0; row < height; ++row)
        std::memcpy (source.data() + rowBytes * (size_t) row, bitmap.getLinePointer (row), rowBytes);

    const auto sourceAt = [&] (int row, int column)
    { return (int) source[rowBytes * (size_t) row + (size_t) (column * bitmap.pixelStride)]; };

    sums.assign ((size_t) width, 0);
    for (int row = 0; row < halfWidth && row < height; ++row)
        for (int column = 0; column < width; ++column)
            sums[(size_t) column] += sourceAt (row, column);

    for (int row = 0; row < height; ++row)
    {
        auto* pixels = bitmap.getLinePointer (row);
        const bool entering = row + halfWidth < height;
        const bool leaving = row - halfWidth - 1 >= 0;

        for (int column = 0; column < width; ++column)
        {
            auto& sum = sums[(size_t) column];
            if (entering)
                sum += sourceAt (row + halfWidth, column);
            if (leaving)
                sum -= sourceAt (row - halfWidth - 1, column);

            pixels[column * bitmap.pixelStride] = (juce::uint8) ((sum + window / 2) / window);
        }
    }
}

// Three box passes each way come close to a Gaussian whose reach is about the radius.
void blurMask (juce::Image& image, int halfWidth)
{
    if (halfWidth <= 0)
        return;

    juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readWrite);
    std::vector<int> buffer;
    std::vector<juce::uint8> source;

    for (int pass = 0; pass < 3; ++pass)
    {
        boxBlurRows (bitmap, halfWidth, buffer);
        boxBlurColumns (bitmap, halfWidth, buffer, source);
    }
}

// A reused image at least this large, cleared; grown in steps so that a shape that changes a
// little from frame to frame keeps its memory.
// Memory is only reused while no copy of the painter shares it.
void reuseOrAllocate (juce::Image& image, juce::Image::PixelFormat format, int width, int height)
{
    constexpr int step = 64;

    if (image.isValid() && image.getReferenceCount() == 1 && image.getFormat() == format && image.getWidth() >= width &&
        image.getHeight() >= height && image.getWidth() <= width + 2 * step && image.getHeight() <= height + 2 * step)
    {
        image.clear (image.getBounds());
        return;
    }

    const auto roundUp = [] (int value) { return (value + step - 1) / step * step; };
    image = juce::Image (format, roundUp (width), roundUp (height), true, juce::SoftwareImageType());
}

int blurHalfWidthFor (int radius, float scale) { return juce::jmax (0, juce::roundToInt ((float) radius * scale / 3.0f)); }
} // namespace

bool ShadowPainter::MaskKey::operator== (const MaskKey& other) const
{
    return radius == other.radius && spread == other.spread && scale == other.scale && stroke == other.stroke &&
           path == other.path;
}

ShadowPainter::ShadowPainter (const ShadowParameters& parametersToUse)
    : parameters (parametersToUse)
{
}

void ShadowPainter::setParameters (const ShadowParameters& newParameters) { parameters = newParameters; }

void ShadowPainter::render (juce::Graphics& g, const juce::Path& path) { renderShape (g, path, std::nullopt); }

void ShadowPainter::render (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke)
{
    renderShape (g, path, stroke);
}

void ShadowPainter::renderShape (juce::Graphics& g, const juce::Path& path, const std::optional<juce::PathStrokeType>& stroke)
{
    if (path.isEmpty() || parameters.colour.isTransparent() || g.getClipBounds().isEmpty())
        return;

    MaskKey key { path, stroke, juce::jmax (0, parameters.radius), juce::jmax (0, parameters.spread),
                  g.getInternalContext().getPhysicalPixelScaleFactor() };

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

        g.setOpacity (1.0f);
        g.drawImageAt (colouredMask, maskOrigin.x + parameters.offset.x, maskOrigin.y + parameters.offset.y);
        return;
    }

    const auto toLogical = juce::AffineTransform::translation ((float) maskOrigin.x, (float) maskOrigin.y)
                               .scaled (1.0f / scale)
                               .translated ((float) parameters.offset.x, (float) parameters.offset.y);

    g.setColour (parameters.colour);
    g.drawImageTransformed (mask, toLogical, true);
}

void ShadowPainter::makeColouredMask()
{
    reuseOrAllocate (colouredMask, juce::Image::ARGB, mask.getWidth(), mask.getHeight());
    colouredMaskColour = parameters.colour;

    std::array<juce::PixelARGB, 256> levels;
    for (size_t level = 0; level < levels.size(); ++level)
        levels[level] = parameters.colour.withMultipliedAlpha ((float) level / 255.0f).getPixelARGB();

    const juce::Image::BitmapData source (mask, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData destination (colouredMask, juce::Image::BitmapData::readWrite);

    for (int row = 0; row < source.height; ++row)
    {
        const auto* alphas = source.getLinePointer (row);
        auto* pixels = reinterpret_cast<juce::PixelARGB*> (destination.getLinePointer (row));

        for (int column = 0; column < source.width; ++column)
            if (const auto alpha = alphas[column * source.pixelStride])
                pixels[column] = levels[alpha];
    }
}

void ShadowPainter::makeMask (const MaskKey& key)
{
    juce::Path shape;
    if (key.stroke.has_value())
        key.stroke->createStrokedPath (shape, key.path);
    else
        shape = key.path;

    shape.applyTransform (juce::AffineTransform::scale (key.scale));

    const auto spread = (float) key.spread * key.scale;
    const auto halfWidth = blurHalfWidthFor (key.radius, key.scale);
    const auto padding = 3 * halfWidth + (int) std::ceil (spread) + 2;
    const auto area = shape.getBounds().getSmallestIntegerContainer().expanded (padding);

    colouredMaskColour.reset();

    if (area.isEmpty() || area.getWidth() > maxMaskSide || area.getHeight() > maxMaskSide)
    {
        mask = {};
        return;
    }

    reuseOrAllocate (mask, juce::Image::SingleChannel, area.getWidth(), area.getHeight());
    maskOrigin = area.getPosition();

    {
        juce::Graphics maskGraphics (mask);
        const auto placement = juce::AffineTransform::translation ((float) -area.getX(), (float) -area.getY());
        maskGraphics.setColour (juce::Colours::white);
        maskGraphics.fillPath (shape, placement);

        if (spread > 0.0f)
            maskGraphics.strokePath (
                shape, juce::PathStrokeType (2.0f * spread, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                placement);
    }

    blurMask (mask, halfWidth);
    ++blurCount;
}
