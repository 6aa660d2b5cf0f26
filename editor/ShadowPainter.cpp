#include "editor/ShadowPainter.h"

#include <vector>

namespace
{
// A mask larger than this on either side is not worth a shadow.
constexpr int maxMaskSide = 8192;

// One running-sum box blur along rows (stepAlong 1) or columns, over a single-channel bitmap.
void boxBlurLines (juce::Image::BitmapData& bitmap, int halfWidth, bool alongRows)
{
    const int length = alongRows ? bitmap.width : bitmap.height;
    const int lines = alongRows ? bitmap.height : bitmap.width;
    const int step = alongRows ? bitmap.pixelStride : bitmap.lineStride;
    const int window = 2 * halfWidth + 1;

    std::vector<int> line ((size_t) length);

    for (int lineIndex = 0; lineIndex < lines; ++lineIndex)
    {
        auto* start = alongRows ? bitmap.getLinePointer (lineIndex) : bitmap.getPixelPointer (lineIndex, 0);

        for (int i = 0; i < length; ++i)
            line[(size_t) i] = start[i * step];

        int sum = 0;
        for (int i = 0; i < halfWidth && i < length; ++i)
            sum += line[(size_t) i];

        for (int i = 0; i < length; ++i)
        {
            if (i + halfWidth < length)
                sum += line[(size_t) (i + halfWidth)];
            if (i - halfWidth - 1 >= 0)
                sum -= line[(size_t) (i - halfWidth - 1)];

            start[i * step] = (juce::uint8) ((sum + window / 2) / window);
        }
    }
}

// Three box passes each way come close to a Gaussian whose reach is about the radius.
void blurMask (juce::Image& image, int halfWidth)
{
    if (halfWidth <= 0)
        return;

    juce::Image::BitmapData bitmap (image, juce::Image::BitmapData::readWrite);

    for (int pass = 0; pass < 3; ++pass)
    {
        boxBlurLines (bitmap, halfWidth, true);
        boxBlurLines (bitmap, halfWidth, false);
    }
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
    const auto toLogical = juce::AffineTransform::translation ((float) maskOrigin.x, (float) maskOrigin.y)
                               .scaled (1.0f / scale)
                               .translated ((float) parameters.offset.x, (float) parameters.offset.y);

    juce::Graphics::ScopedSaveState state (g);
    g.setColour (parameters.colour);
    g.drawImageTransformed (mask, toLogical, true);
}

void ShadowPainter::makeMask (const MaskKey& key)
{
    mask = {};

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

    if (area.isEmpty() || area.getWidth() > maxMaskSide || area.getHeight() > maxMaskSide)
        return;

    mask = juce::Image (juce::Image::SingleChannel, area.getWidth(), area.getHeight(), true);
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
