#pragma once

#include "editor/ShadowPainter.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

class SharedInterface;

// What the meter block shows for the low, mid and high band.
struct MeterBlockValues
{
    std::array<float, 3> inputLevel {};
    std::array<float, 3> gainDb {};
    std::array<float, 3> outputLevel {};
    // Each band's threshold within the slider's range: 0 at -60 dB, 1 at 0 dB.
    std::array<float, 3> threshold {};
};

// Draws the meter block: input levels, gain changes around each band's threshold line,
// output levels, their captions and, when the processor's glow is on, a soft light around
// lit bars. Sizes follow the shared unit; meters outside the graphics' clip are skipped.
// Message thread only.
class MeterBlockPainter final
{
public:
    void draw (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> blockBounds, const MeterBlockValues& values);

    void drawLevelMeter (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> bounds, float level,
                         juce::Colour colour);
    void drawGainMeter (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> bounds, float gainDb,
                        float thresholdProportion);

private:
    void drawLevelMeter (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> bounds, float level,
                         juce::Colour colour, ShadowPainter& glow);
    void drawGainMeter (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> bounds, float gainDb,
                        float thresholdProportion, ShadowPainter& glow);
    static void drawGlow (juce::Graphics& g, const SharedInterface& ui, juce::Rectangle<float> litArea, juce::Colour colour,
                          ShadowPainter& glow);

    // One per meter (input, gain and output of each band), so each keeps its blurred light
    // while its lit bars stay the same.
    std::array<ShadowPainter, 9> glows;
};
