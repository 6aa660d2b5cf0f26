#include "editor/meters/MeterBlockPainter.h"

#include "editor/SharedInterface.h"
#include "editor/ThemeColours.h"
#include "editor/meters/MeterBlockLayout.h"
#include "editor/meters/MeterGeometry.h"
#include "engine/AccentColours.h"
#include "engine/VexmoorAudioProcessor.h"

namespace
{
constexpr int regularStyle = 2;
constexpr int lightStyle = 1;
constexpr const char* bandLetters[] = { "L", "M", "H" };
} // namespace

MeterBlockPainter::MeterBlockPainter (const SharedInterface& sharedInterfaceToUse)
    : sharedInterface (sharedInterfaceToUse)
{
}

float MeterBlockPainter::unit() const noexcept { return sharedInterface.unit; }

bool MeterBlockPainter::glowOn() const noexcept { return sharedInterface.processor.glowRenderer; }

void MeterBlockPainter::draw (juce::Graphics& g, juce::Rectangle<float> blockBounds, const MeterBlockValues& values)
{
    const MeterBlockLayout layout (blockBounds, unit());

    drawCaption (g, "IN", layout.getInputCaptionArea());

    for (int band = 0; band < 3; ++band)
        drawLevelMeter (g, layout.getInputMeter (band), values.inputLevel[(size_t) band], brightTextColour);

    for (int band = 0; band < 3; ++band)
        drawGainMeter (g, layout.getGainMeter (band), values.gainDb[(size_t) band], values.threshold[(size_t) band]);

    const auto markDiameter = 0.5f * unit();
    g.setColour (brightTextColour.withAlpha (static_cast<juce::uint8> (0xB2)));

    for (int band = 0; band < 3; ++band)
    {
        const auto centre = layout.getThresholdMarkCentre (band, values.threshold[(size_t) band]);
        g.fillEllipse (juce::Rectangle<float> (markDiameter, markDiameter).withCentre (centre));
    }

    g.setColour (brightTextColour.withAlpha (static_cast<juce::uint8> (0x99)));
    g.setFont (sharedInterface.getFont (lightStyle, 0.7f * unit()));

    for (int band = 0; band < 3; ++band)
        g.drawText (bandLetters[band], layout.getBandLetterArea (band), juce::Justification::centred, true);

    drawCaption (g, "THRESH", layout.getGainCaptionArea());
    drawCaption (g, "OUT", layout.getOutputCaptionArea());

    for (int band = 0; band < 3; ++band)
        drawLevelMeter (g, layout.getOutputMeter (band), values.outputLevel[(size_t) band], brightTextColour);
}

void MeterBlockPainter::drawCaption (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area)
{
    g.setColour (brightTextColour);
    g.setFont (sharedInterface.getFont (regularStyle, 0.9f * unit()));
    g.drawText (text, area, juce::Justification::centred, true);
}

void MeterBlockPainter::drawLevelMeter (juce::Graphics& g, juce::Rectangle<float> bounds, float level, juce::Colour colour)
{
    g.setColour (textColour.withAlpha (static_cast<juce::uint8> (0x1A)));
    g.fillRect (bounds);

    const LevelMeterGeometry geometry (bounds, level);
    g.setColour (colour);

    for (int i = 1; i <= geometry.getBarCount(); ++i)
        g.fillRect (geometry.getBar (i));

    if (glowOn() && geometry.getBarCount() > 0)
        drawGlow (g, geometry.getLitArea(), colour);
}

void MeterBlockPainter::drawGainMeter (juce::Graphics& g, juce::Rectangle<float> bounds, float gainDb, float thresholdProportion)
{
    g.setColour (brightTextColour.withAlpha (static_cast<juce::uint8> (0x1A)));
    g.fillRect (bounds);

    const GainMeterGeometry geometry (bounds, gainDb, thresholdProportion);
    const auto colour = geometry.isDownward() ? accentColourSecondary.get() : accentColourPrimary.get();

    g.setColour (colour);
    geometry.forEachBar ([&g] (juce::Rectangle<float> bar) { g.fillRect (bar); });

    if (glowOn() && geometry.getBarCount() > 0)
    {
        // The light stays inside the meter so it does not spill over the threshold marks.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (static_cast<int> (bounds.getX()), static_cast<int> (bounds.getY()),
                            static_cast<int> (bounds.getWidth()), static_cast<int> (bounds.getHeight()));
        drawGlow (g, geometry.getLitArea(), colour);
    }

    if (bounds.getWidth() > 0.0f)
    {
        g.setColour (brightTextColour.withAlpha (static_cast<juce::uint8> (0x80)));
        g.fillRect (juce::Rectangle<float> (bounds.getX(), std::trunc (geometry.getThresholdY()), bounds.getWidth(), 1.0f));
    }
}

void MeterBlockPainter::drawGlow (juce::Graphics& g, juce::Rectangle<float> litArea, juce::Colour colour)
{
    juce::Path lit;
    lit.addRectangle (litArea);

    glow.setParameters ({ colour.withAlpha (static_cast<juce::uint8> (0x80)), static_cast<int> (0.5f * unit()), {}, 0 });
    glow.render (g, lit);
}
