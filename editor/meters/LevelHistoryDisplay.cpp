#include "editor/meters/LevelHistoryDisplay.h"

#include "engine/AccentColours.h"

void LevelHistoryDisplay::draw (juce::Graphics& g, const LevelHistorySnapshot::History& inputHistory,
                                const LevelHistorySnapshot::History& outputHistory, juce::Rectangle<float> editorBounds,
                                float unit, bool glow)
{
    snapshot.copyFrom (inputHistory, outputHistory);

    const auto numPoints = snapshot.size();

    if (numPoints < 2)
        return;

    const LevelHistoryCurve shape (editorBounds.getWidth(), editorBounds.getHeight(), unit);

    drawCurve (g, shape, shape.makeVertices (snapshot.getInputPoints(), numPoints), { accentColourPrimary.get(), 0.1f * unit },
               glow ? &inputGlow : nullptr, unit);
    drawCurve (g, shape, shape.makeVertices (snapshot.getOutputPoints(), numPoints),
               { accentColourSecondary.get(), 0.15f * unit }, glow ? &outputGlow : nullptr, unit);
}

void LevelHistoryDisplay::drawCurve (juce::Graphics& g, const LevelHistoryCurve& shape,
                                     const LevelHistoryCurve::Vertices& vertices, const CurveStyle& style,
                                     ShadowPainter* glowPainter, float unit)
{
    g.setColour (style.colour.withAlpha (static_cast<juce::uint8> (0x14)));

    for (const auto& slab : shape.makeAreaSlabs (vertices))
        g.fillPath (slab);

    // Stroked once: the glow is the blurred shape of the same stroke.
    const juce::PathStrokeType stroke (style.strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt);
    std::vector<juce::Path> strokedPieces;
    juce::Path stroked;

    for (const auto& piece : LevelHistoryCurve::makeLinePieces (vertices))
    {
        strokedPieces.emplace_back();
        stroke.createStrokedPath (strokedPieces.back(), piece);
        stroked.addPath (strokedPieces.back());
    }

    if (glowPainter != nullptr)
    {
        glowPainter->setParameters ({ style.colour, static_cast<int> (unit), {}, 0 });
        glowPainter->render (g, stroked);
    }

    g.setColour (style.colour);

    for (const auto& piece : strokedPieces)
        g.fillPath (piece);
}
