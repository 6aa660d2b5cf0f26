/*
 * Computes every meter, mark and caption rectangle of the meter block from the block's bounds and
 * the shared unit. The constructor derives all sizes and group origins once. Each getter only
 * offsets from the stored fields, so a layout is cheap to rebuild for every paint or change check.
 */
#include "editor/meters/MeterBlockLayout.h"

#include "editor/ShadowPainter.h"

MeterBlockLayout::MeterBlockLayout (juce::Rectangle<float> blockBounds, float u) noexcept
    : unit (u)
    , meterWidth (1.5f * u)
    , meterHeight (6.0f * u)
    , meterGap (0.3f * u)
    , groupWidth (2.0f * meterGap + 3.0f * meterWidth)
    , gainGroupWidth (5.0f * meterWidth + meterGap + 0.5f * u)
    , spacing ((blockBounds.getWidth() - (2.0f * groupWidth + gainGroupWidth)) / 4.0f)
    , meterTop (blockBounds.getY() + meterWidth)
    , captionTop (meterTop + meterHeight + meterGap)
    , inputX (blockBounds.getX() + spacing)
    , gainX (inputX + groupWidth + spacing)
    , outputX (gainX + gainGroupWidth + spacing)
    , glowReach (ShadowPainter::getReachAtAnyScale (glowRadiusFor (u), 0))
{
}

juce::Rectangle<float> MeterBlockLayout::getInputMeter (int band) const noexcept
{
    return { inputX + static_cast<float> (band) * (meterWidth + meterGap), meterTop, meterWidth, meterHeight };
}

juce::Rectangle<float> MeterBlockLayout::getGainMeter (int band) const noexcept
{
    // Gain meters sit two meter widths apart, leaving a free column beside each for its threshold
    // mark. Band 2 therefore ends at 5 * meterWidth, the gain caption's width.
    return { gainX + 2.0f * meterWidth * static_cast<float> (band), meterTop, meterWidth, meterHeight };
}

juce::Rectangle<float> MeterBlockLayout::getOutputMeter (int band) const noexcept
{
    return { outputX + static_cast<float> (band) * (meterWidth + meterGap), meterTop, meterWidth, meterHeight };
}

juce::Point<float> MeterBlockLayout::getThresholdMarkCentre (int band, float thresholdProportion) const noexcept
{
    const auto meter = getGainMeter (band);
    // The mark is centred a gap plus a quarter unit past the meter's right edge. A proportion of 1
    // puts it at meterTop and 0 at the meter's bottom.
    return { meter.getX() + meterWidth + meterGap + 0.25f * unit, meterTop + (1.0f - thresholdProportion) * meterHeight };
}

juce::Rectangle<float> MeterBlockLayout::getBandLetterArea (int band) const noexcept
{
    return { getGainMeter (band).getX(), meterTop - unit, meterWidth, 0.8f * unit };
}

juce::Rectangle<int> MeterBlockLayout::getGlowArea (juce::Rectangle<float> meter) const noexcept
{
    // Rounding outward to whole pixels makes the area cover every pixel the glow can touch. It
    // serves both for skipping clipped meters and for naming repaint areas.
    return meter.expanded ((float) glowReach).getSmallestIntegerContainer();
}

juce::Rectangle<float> MeterBlockLayout::getInputCaptionArea() const noexcept { return { inputX, captionTop, groupWidth, unit }; }

juce::Rectangle<float> MeterBlockLayout::getGainCaptionArea() const noexcept
{
    return { gainX, captionTop, 5.0f * meterWidth, unit };
}

juce::Rectangle<float> MeterBlockLayout::getOutputCaptionArea() const noexcept
{
    return { outputX, captionTop, groupWidth, unit };
}
