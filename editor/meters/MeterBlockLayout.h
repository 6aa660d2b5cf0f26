#pragma once

#include <juce_graphics/juce_graphics.h>

// Positions inside the meter block: three input meters, three gain meters under the
// threshold sliders, three output meters, and the caption row below them. Band k is
// 0 low, 1 mid, 2 high.
struct MeterBlockLayout final
{
    MeterBlockLayout (juce::Rectangle<float> blockBounds, float unit) noexcept;

    juce::Rectangle<float> getInputMeter (int band) const noexcept;
    juce::Rectangle<float> getGainMeter (int band) const noexcept;
    juce::Rectangle<float> getOutputMeter (int band) const noexcept;

    // Centre of the dot beside a gain meter at the height of its threshold line.
    juce::Point<float> getThresholdMarkCentre (int band, float thresholdProportion) const noexcept;

    // The band letter's box above a gain meter.
    juce::Rectangle<float> getBandLetterArea (int band) const noexcept;

    // The blur radius of the glow around lit bars.
    static int glowRadiusFor (float unit) noexcept { return static_cast<int> (0.5f * unit); }

    // A meter with the reach of the glow around its lit bars.
    juce::Rectangle<int> getGlowArea (juce::Rectangle<float> meter) const noexcept;

    juce::Rectangle<float> getInputCaptionArea() const noexcept;
    juce::Rectangle<float> getGainCaptionArea() const noexcept;
    juce::Rectangle<float> getOutputCaptionArea() const noexcept;

    float unit;
    float meterWidth;
    float meterHeight;
    float meterGap;
    float groupWidth;
    float gainGroupWidth;
    float spacing;
    float meterTop;
    float captionTop;
    float inputX;
    float gainX;
    float outputX;
    int glowReach; // whole pixels beyond lit bars that their glow colours
};
