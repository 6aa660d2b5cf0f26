#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qf
{
// Everything a slider painter needs for one call; built on the stack by qf::Slider::paint.
struct SliderPaintInfo
{
    juce::Rectangle<float> bounds;
    juce::Rectangle<float> trackBounds;
    juce::Rectangle<float> thumbBounds;
    float proportion = 0.0f;
    bool hovered = false;
    bool dragging = false;
    juce::String label;
    juce::String valueText;
    juce::Colour accentColour;
    juce::Colour trackColour;
    float scale = 1.0f;
};
} // namespace qf
