/*
 * Drives the editor's meters and level history for each frame. advanceFrame reads the processor's
 * per-band atomics, smooths them, and compares the result with the values stored last frame to get
 * the areas to repaint. drawMeters then paints those same smoothed values through getMeterValues,
 * so the repainted areas match what is drawn. lastFrameMeterValues must be replaced after each
 * comparison, or the next frame would compare against stale values.
 */
#include "editor/VexmoorAudioProcessorEditor.h"

#include "editor/meters/MeterBlockChanges.h"
#include "editor/meters/MeterSmoothing.h"
#include "engine/processor/VexmoorAudioProcessor.h"

namespace
{
constexpr float thresholdFloorDb = -60.0f;

// Relaxed ordering is enough because only each value itself is read, with no other data tied to
// it.
float loadMeter (const std::atomic<float>& meter) noexcept { return meter.load (std::memory_order_relaxed); }

float thresholdProportionOf (const juce::Slider& slider) noexcept
{
    // Maps a slider value from -60 to 0 dB onto 0 to 1; -30 dB gives 0.5.
    return (static_cast<float> (slider.getValue()) - thresholdFloorDb) / -thresholdFloorDb;
}
} // namespace

juce::Rectangle<int> VexmoorAudioProcessorEditor::updateLevelHistory (const juce::Graphics& g)
{
    // An empty rectangle means the history display reported nothing to update.
    if (! levelHistoryDisplay.update (g, audioProcessor.inputLevelHistory, audioProcessor.outputLevelHistory,
                                      getLocalBounds().toFloat(), unit, audioProcessor.glowRenderer))
        return {};

    return levelHistoryDisplay.getOpaqueArea();
}

// Where nothing is drawn over the picture, the grain goes on with the copy: one pass over
// those pixels instead of two.
void VexmoorAudioProcessorEditor::drawLevelHistory (juce::Graphics& g, juce::Rectangle<int> coveredByHistory)
{
    const auto picture = levelHistoryDisplay.getUnscaledPicture();

    // The returned region already holds the picture with its grain, so it is excluded from the
    // clip below to keep the history draw from covering the grain.
    if (grainDrawnWithHistory && picture.isValid())
        grainedWithHistory =
            grainOverlay.drawWithGrain (g, grainImage, getLocalBounds(), picture, getBareHistoryArea (coveredByHistory));

    const juce::Graphics::ScopedSaveState state (g);

    g.excludeClipRegion (grainedWithHistory);

    levelHistoryDisplay.draw (g);
}

void VexmoorAudioProcessorEditor::drawMeters (juce::Graphics& g)
{
    meterBlockPainter.draw (g, *sharedInterface, meterBlockBounds, getMeterValues());
}

MeterBlockValues VexmoorAudioProcessorEditor::getMeterValues() const
{
    // The slider order low, mid, high matches the band indices of the smoothed arrays.
    const juce::Slider* const thresholdSliders[] = { lowThresholdSlider.get(), midThresholdSlider.get(),
                                                     highThresholdSlider.get() };
    MeterBlockValues values;

    for (size_t band = 0; band < 3; ++band)
    {
        values.inputLevel[band] = smoothedInputLevel[band];
        values.gainDb[band] = smoothedGainDb[band];
        values.outputLevel[band] = smoothedOutputLevel[band];
        values.threshold[band] = thresholdProportionOf (*thresholdSliders[band]);
    }

    return values;
}

// The smoothing advances here rather than in paint, so other repaints (hover, clicks) leave
// the meters' speed alone and the frame knows which meters it has to repaint.
juce::RectangleList<int> VexmoorAudioProcessorEditor::advanceFrame()
{
    for (size_t band = 0; band < 3; ++band)
    {
        // Gain keeps 0.8 of its shown value and levels keep 0.7. For example, a shown value of -10
        // dB with a measured 0 dB moves to -8 dB.
        smoothedGainDb[band] =
            MeterSmoothing::nextGainDb (smoothedGainDb[band], loadMeter (audioProcessor.bandGainChangeDb[band]));
        smoothedInputLevel[band] =
            MeterSmoothing::nextLevel (smoothedInputLevel[band], loadMeter (audioProcessor.bandInputLevel[band]));
        smoothedOutputLevel[band] =
            MeterSmoothing::nextLevel (smoothedOutputLevel[band], loadMeter (audioProcessor.bandOutputLevel[band]));
    }

    const auto values = getMeterValues();
    auto areas = MeterBlockChanges::changedAreas (meterBlockBounds, unit, lastFrameMeterValues, values);
    lastFrameMeterValues = values;

    // History repaint areas are added only while the processor's animationPlayer flag is set.
    if (audioProcessor.animationPlayer)
        areas.add (levelHistoryDisplay.advanceFrame (audioProcessor.inputLevelHistory, audioProcessor.outputLevelHistory,
                                                     historyRepaintArea, getHeight(), unit));

    return areas;
}
