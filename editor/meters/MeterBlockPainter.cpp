/*
 * Paints the meter block in a fixed order: the IN caption, input meters, gain meters, threshold
 * marks, band letters, the THRESH and OUT captions, then output meters. A meter is painted only
 * when its glow-expanded area meets the clip. Glows are indexed band, band + 3 and band + 6 for
 * input, gain and output. The public single-meter overloads borrow glows[0] and glows[3]. Glow
 * depends on the processor's glowRenderer flag, read at each draw.
 */
#include "editor/meters/MeterBlockPainter.h"

#include "editor/SharedInterface.h"
#include "editor/ThemeColours.h"
#include "editor/meters/MeterBlockLayout.h"
#include "editor/meters/MeterGeometry.h"
#include "engine/editorlink/AccentColours.h"
#include "engine/processor/VexmoorAudioProcessor.h"

namespace
{
constexpr int regularStyle = 2;
constexpr int lightStyle = 1;
constexpr const char* bandLetters[] = { "L", "M", "H" };

bool glowOn (const SharedInterface& ui) noexcept { return ui.processor.glowRenderer; }

void drawCaption (juce::Graphics& g, const SharedInterface& ui, const juce::String& text, juce::Rectangle<float> area)
{
    g.setColour (brightTextColour);
    g.setFont (ui.getFont (regularStyle, 0.9f * ui.unit));
    g.drawText (text, area, juce::Justification::centred, true);
}
} // namespace

void MeterBlockPainter::draw (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> blockBounds,
                              const MeterBlockValues& values)
{
    const MeterBlockLayout layout (blockBounds, ui.unit);

    drawCaption (g, ui, "IN", layout.getInputCaptionArea());

    // Testing the glow area rather than the meter bounds matters because a meter just outside the
    // clip can still cast light into it.
    for (int band = 0; band < 3; ++band)
        if (g.clipRegionIntersects (layout.getGlowArea (layout.getInputMeter (band))))
            drawLevelMeter (g, ui, layout.getInputMeter (band), values.inputLevel[(size_t) band], brightTextColour,
                            glows[(size_t) band]);

    for (int band = 0; band < 3; ++band)
        if (g.clipRegionIntersects (layout.getGlowArea (layout.getGainMeter (band))))
            drawGainMeter (g, ui, layout.getGainMeter (band), values.gainDb[(size_t) band], values.threshold[(size_t) band],
                           glows[(size_t) band + 3]);

    // Marks and band letters are drawn without a clip test; the graphics context discards what
    // lies outside the clip.
    const auto markDiameter = 0.5f * ui.unit;
    g.setColour (brightTextColour.withAlpha (static_cast<juce::uint8> (0xB2)));

    for (int band = 0; band < 3; ++band)
    {
        const auto centre = layout.getThresholdMarkCentre (band, values.threshold[(size_t) band]);
        g.fillEllipse (juce::Rectangle<float> (markDiameter, markDiameter).withCentre (centre));
    }

    g.setColour (brightTextColour.withAlpha (static_cast<juce::uint8> (0x99)));
    g.setFont (ui.getFont (lightStyle, 0.7f * ui.unit));

    // bandLetters is indexed 0 to 2 in the layout's low, mid, high order.
    for (int band = 0; band < 3; ++band)
        g.drawText (bandLetters[band], layout.getBandLetterArea (band), juce::Justification::centred, true);

    drawCaption (g, ui, "THRESH", layout.getGainCaptionArea());
    drawCaption (g, ui, "OUT", layout.getOutputCaptionArea());

    for (int band = 0; band < 3; ++band)
        if (g.clipRegionIntersects (layout.getGlowArea (layout.getOutputMeter (band))))
            drawLevelMeter (g, ui, layout.getOutputMeter (band), values.outputLevel[(size_t) band], brightTextColour,
                            glows[(size_t) band + 6]);
}

void MeterBlockPainter::drawLevelMeter (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> bounds, float level,
                                        juce::Colour colour)
{
    // These overloads share glows[0] and glows[3] with the block's low band. drawGlow sets the
    // parameters again on every call, so whichever meter drew last decides them.
    drawLevelMeter (g, ui, bounds, level, colour, glows[0]);
}

void MeterBlockPainter::drawGainMeter (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> bounds, float gainDb,
                                       float thresholdProportion)
{
    drawGainMeter (g, ui, bounds, gainDb, thresholdProportion, glows[3]);
}

void MeterBlockPainter::drawLevelMeter (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> bounds, float level,
                                        juce::Colour colour, ShadowPainter& glow)
{
    // The faint track covers the whole meter so unlit slots remain visible.
    g.setColour (textColour.withAlpha (static_cast<juce::uint8> (0x1A)));
    g.fillRect (bounds);

    const LevelMeterGeometry geometry (bounds, level);
    g.setColour (colour);

    // Bars count from 1 because getBar(i) places bar i exactly i pitches above the bottom edge.
    for (int i = 1; i <= geometry.getBarCount(); ++i)
        g.fillRect (geometry.getBar (i));

    // With no lit bars there is nothing to glow around, so the glow call is skipped.
    if (glowOn (ui) && geometry.getBarCount() > 0)
        drawGlow (g, ui, geometry.getLitArea(), colour, glow);
}

void MeterBlockPainter::drawGainMeter (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> bounds, float gainDb,
                                       float thresholdProportion, ShadowPainter& glow)
{
    g.setColour (brightTextColour.withAlpha (static_cast<juce::uint8> (0x1A)));
    g.fillRect (bounds);

    const GainMeterGeometry geometry (bounds, gainDb, thresholdProportion);
    // Downward (compression) bars take the secondary accent and upward bars the primary; the glow
    // uses the same colour.
    const auto colour = geometry.isDownward() ? accentColourSecondary.get() : accentColourPrimary.get();

    g.setColour (colour);
    geometry.forEachBar ([&g] (juce::Rectangle<float> bar) { g.fillRect (bar); });

    if (glowOn (ui) && geometry.getBarCount() > 0)
    {
        // The light stays inside the meter so it does not spill over the threshold marks.
        juce::Graphics::ScopedSaveState state (g);
        // The saved state restores the clip after the glow, so the threshold line and later meters
        // are drawn unclipped by it.
        g.reduceClipRegion (static_cast<int> (bounds.getX()), static_cast<int> (bounds.getY()),
                            static_cast<int> (bounds.getWidth()), static_cast<int> (bounds.getHeight()));
        drawGlow (g, ui, geometry.getLitArea(), colour, glow);
    }

    // The one-pixel threshold line is drawn after the bars and glow, so it stays on top of them;
    // zero-width meters skip it.
    if (bounds.getWidth() > 0.0f)
    {
        g.setColour (brightTextColour.withAlpha (static_cast<juce::uint8> (0x80)));
        g.fillRect (juce::Rectangle<float> (bounds.getX(), std::trunc (geometry.getThresholdY()), bounds.getWidth(), 1.0f));
    }
}

void MeterBlockPainter::drawGlow (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> litArea,
                                  juce::Colour colour, ShadowPainter& glow)
{
    // The radius comes from glowRadiusFor, the same radius the layout turns into glowReach, so
    // clip tests and repaint areas match what the glow actually covers.
    glow.setParameters ({ colour.withAlpha (static_cast<juce::uint8> (0x80)), MeterBlockLayout::glowRadiusFor (ui.unit), {}, 0 });
    glow.renderRectangle (g, litArea);
}
