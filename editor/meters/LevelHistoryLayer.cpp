#include "editor/meters/LevelHistoryLayer.h"

#include "editor/painting/ClippedImageDraw.h"

#include <cmath>
#include <cstring>

namespace
{
// Strips are drawn from paths this many points wide: a jagged path across the whole width
// crosses each pixel row many times and fills far slower than narrow ones.
constexpr int pointsPerStrip = 32;

bool continues (const float* before, const float* now, int numPoints, int shift)
{
    return std::memcmp (before + shift, now, sizeof (float) * (size_t) (numPoints - shift)) == 0;
}

int floorDivide (int value, int divisor) { return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor); }
} // namespace

bool LevelHistoryLayer::Look::operator== (const Look& other) const noexcept
{
    return editorWidth == other.editorWidth && editorHeight == other.editorHeight && unit == other.unit &&
           pixelScale == other.pixelScale && glow == other.glow && background == other.background &&
           inputColour == other.inputColour && outputColour == other.outputColour;
}

void LevelHistoryLayer::update (const LevelHistorySnapshot& snapshot, const Look& newLook)
{
    columnsDrawn = 0;

    if (snapshot.size() < 2 || newLook.editorWidth <= 0 || newLook.editorHeight <= 0 || newLook.pixelScale <= 0.0f)
    {
        layer = {};
        return;
    }

    const auto sameLook = layer.isValid() && newLook == look && snapshot.size() == drawn.size();
    const auto shift = sameLook ? findShift (snapshot) : -1;
    drawn = snapshot;

    if (shift == 0)
        return;

    if (shift < 0)
    {
        look = newLook;
        allocate();
    }

    inputVertices = shape.makeVertices (drawn.getInputPoints(), drawn.size());
    outputVertices = shape.makeVertices (drawn.getOutputPoints(), drawn.size());

    if (shift < 0)
        redraw (0, layer.getWidth());
    else
        scroll (shift);
}

void LevelHistoryLayer::draw (juce::Graphics& g) const
{
    if (! layer.isValid())
        return;

    const juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (1.0f);

    if (layerScale == 1.0f)
        ClippedImageDraw::drawAt (g, layer, {});
    else
        g.drawImageTransformed (layer, juce::AffineTransform::scale (1.0f / layerScale));
}

juce::Rectangle<int> LevelHistoryLayer::getOpaqueArea() const noexcept
{
    if (! layer.isValid() || layerScale != look.pixelScale)
        return {};

    return { look.editorWidth, (int) ((float) layer.getHeight() / layerScale) };
}

juce::Image LevelHistoryLayer::getUnscaledPicture() const
{
    return layer.isValid() && layerScale == 1.0f && look.pixelScale == 1.0f ? layer : juce::Image();
}

void LevelHistoryLayer::allocate()
{
    const auto numPoints = drawn.size();
    const auto physicalStep = look.pixelScale * (float) look.editorWidth / (float) numPoints;
    pixelsPerPoint = juce::jmax (1, (int) std::ceil (physicalStep - 1.0e-3f));

    const auto width = pixelsPerPoint * numPoints;
    layerScale = (float) width / (float) look.editorWidth;

    const auto unit = look.unit * layerScale;
    const auto height = (float) look.editorHeight * layerScale;
    shape = LevelHistoryCurve ((float) width, height, unit);

    // Nothing is drawn below the baseline but the glow of the line lying on it, and the
    // editor's frames repaint the history down to a unit below the baseline.
    const auto rows = (int) std::ceil (juce::jmin (height, shape.getBaseline() + unit));
    reach = (int) std::ceil ((look.glow ? 1.1f : 0.1f) * unit) + 6;
    gridPhase = 0;

    if (layer.getWidth() != width || layer.getHeight() != rows)
        layer = juce::Image (juce::Image::RGB, width, rows, false, juce::SoftwareImageType());
}

// The fewest points the new snapshot moved on from the drawn one; -1 when it does not continue
// it within half the width. An unchanged stretch (silence) matches at every shift: whichever is
// found, what the picture kept shows exactly the points now there.
int LevelHistoryLayer::findShift (const LevelHistorySnapshot& snapshot) const
{
    const auto numPoints = snapshot.size();

    for (int shift = 0; shift <= numPoints / 2; ++shift)
        if (continues (drawn.getInputPoints(), snapshot.getInputPoints(), numPoints, shift) &&
            continues (drawn.getOutputPoints(), snapshot.getOutputPoints(), numPoints, shift))
            return shift;

    return -1;
}

void LevelHistoryLayer::scroll (int points)
{
    const auto width = layer.getWidth();
    const auto pixels = points * pixelsPerPoint;
    layer.moveImageSection (0, 0, pixels, 0, width - pixels, layer.getHeight());
    gridPhase = (gridPhase + pixels) & 1;

    // The left edge runs up from the baseline to the oldest point; on the right, the last
    // segment down to the baseline has become the newest points.
    const auto leftEnd = juce::jmin (width, reach + 1);
    const auto rightStart = juce::jmax (0, (drawn.size() - 1 - points) * pixelsPerPoint - reach - 1);

    if (leftEnd >= rightStart)
    {
        redraw (0, width);
        return;
    }

    redraw (0, leftEnd);
    redraw (rightStart, width);
}

void LevelHistoryLayer::redraw (int firstColumn, int endColumn)
{
    const auto stripWidth = pointsPerStrip * pixelsPerPoint;

    for (auto column = firstColumn; column < endColumn; column += stripWidth)
        drawStrip (column, juce::jmin (endColumn, column + stripWidth));
}

void LevelHistoryLayer::drawStrip (int firstColumn, int endColumn)
{
    const juce::Rectangle<int> strip (firstColumn, 0, endColumn - firstColumn, layer.getHeight());
    layer.clear (strip, look.background);
    columnsDrawn += strip.getWidth();

    // Every vertex whose line, fill or glow can reach the strip; vertex j > 0 lies at
    // (j - 1) points, the first at the left edge and the last at the right edge.
    const auto lastVertex = drawn.size() + 1;
    const auto first = (size_t) juce::jlimit (0, lastVertex, floorDivide (firstColumn - reach, pixelsPerPoint));
    const auto last = (size_t) juce::jlimit (0, lastVertex, floorDivide (endColumn + reach, pixelsPerPoint) + 2);

    // Drawn shifted by the grid phase with the origin moved back by it: the picture lands on
    // the same pixels, and the glow's grid on the same pixels as the rest of the picture.
    juce::Graphics g (layer);
    g.setOrigin ({ -gridPhase, 0 });
    g.reduceClipRegion (strip.translated (gridPhase, 0));

    drawCurve (g, inputVertices, first, last, { look.inputColour, 0.1f * look.unit * layerScale }, inputGlow);
    drawCurve (g, outputVertices, first, last, { look.outputColour, 0.15f * look.unit * layerScale }, outputGlow);
}

void LevelHistoryLayer::drawCurve (juce::Graphics& g, const LevelHistoryCurve::Vertices& vertices, size_t first, size_t last,
                                   const CurveStyle& style, ShadowPainter& glowPainter)
{
    const auto phase = juce::AffineTransform::translation ((float) gridPhase, 0.0f);

    g.setColour (style.colour.withAlpha (static_cast<juce::uint8> (0x14)));
    g.fillPath (shape.makeArea (vertices, first, last), phase);

    // Stroked once: the glow is the blurred shape of the same stroke.
    const juce::PathStrokeType stroke (style.strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
    juce::Path stroked;
    stroke.createStrokedPath (stroked, LevelHistoryCurve::makeLine (vertices, first, last), phase);

    if (look.glow)
    {
        glowPainter.setMaskLimitedToClip (true);
        glowPainter.setParameters ({ style.colour, static_cast<int> (look.unit * layerScale), {}, 0 });
        glowPainter.render (g, stroked);
    }

    g.setColour (style.colour);
    g.fillPath (stroked);
}
