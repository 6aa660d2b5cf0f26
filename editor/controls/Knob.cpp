#include "editor/controls/Knob.h"

namespace qf
{
Knob::Knob (Painter painterToUse, juce::ParameterID parameterIDToUse)
    : painter (std::move (painterToUse))
    , parameterID (std::move (parameterIDToUse))
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    setRotaryParameters (rotaryStartAngle, rotaryEndAngle, true);
    setComponentID (parameterID.getParamID());
}

Knob::~Knob() = default;

void Knob::setBipolar()
{
    style = bipolarStyle;
    repaint();
}

void Knob::setLabel (const juce::String& newLabel)
{
    label = newLabel;
    repaint();
}

KnobPaintInfo Knob::createPaintInfo()
{
    const auto value = getValue();
    const auto rotary = getRotaryParameters();

    KnobPaintInfo info;
    info.bounds = { (float) getWidth(), (float) getHeight() };
    info.proportion = (float) valueToProportionOfLength (value);
    info.startAngle = rotary.startAngleRadians;
    info.endAngle = rotary.endAngleRadians;
    info.angle = info.startAngle + info.proportion * (info.endAngle - info.startAngle);
    info.hovered = isHovered();
    info.dragging = isDragging();
    info.style = style;
    info.label = label.isNotEmpty() ? label : getName();
    info.valueText = getTextFromValue (value);
    info.accentColour = accentColour;
    info.trackColour = trackColour;
    info.scale = scale;
    return info;
}

void Knob::paint (juce::Graphics& g)
{
    if (painter)
        painter (g, createPaintInfo());
}
} // namespace qf
