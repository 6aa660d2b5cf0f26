#include "editor/meters/LevelHistoryDisplay.h"

#include "editor/meters/LevelHistoryCurve.h"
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

    const auto inputCurve = shape.makeCurve (snapshot.getInputPoints(), numPoints);
    drawCurve (g, inputCurve, shape.makeArea (inputCurve), { accentColourPrimary.get(), 0.1f * unit },
               glow ? &inputGlow : nullptr, unit);

    const auto outputCurve = shape.makeCurve (snapshot.getOutputPoints(), numPoints);
    drawCurve (g, outputCurve, shape.makeArea (outputCurve), { accentColourSecondary.get(), 0.15f * unit },
               glow ? &outputGlow : nullptr, unit);
}

void LevelHistoryDisplay::drawCurve (juce::Graphics& g, const juce::Path& curve, const juce::Path& area, const CurveStyle& style,
                                     ShadowPainter* glowPainter, float unit)
{
    g.setColour (style.colour.withAlpha (static_cast<juce::uint8> (0x14)));
    g.fillPath (area);

    const juce::PathStrokeType stroke (style.strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::butt);

    if (glowPainter != nullptr)
    {
        glowPainter->setParameters ({ style.colour, static_cast<int> (unit), {}, 0 });
        glowPainter->render (g, curve, stroke);
    }

    g.setColour (style.colour);
    g.strokePath (curve, stroke);
}
