#pragma once

#include <juce_graphics/juce_graphics.h>

namespace qf
{
// Everything a knob painter needs for one call; built on the stack by qf::Knob::paint.
struct KnobPaintInfo
{
    juce::Rectangle<float> bounds;
    float proportion = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float angle = 0.0f;
    bool hovered = false;
    bool dragging = false;
    int style = 0;
    juce::String label;
    juce::String valueText;
    juce::Colour accentColour;
    juce::Colour trackColour;
    float scale = 1.0f;
};
} // namespace qf
