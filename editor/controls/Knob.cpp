/*
 * A rotary slider that draws nothing itself: on each paint it builds a KnobPaintInfo from its
 * value, flags and size and hands it to its painter. Its bounds are the knob's area grown by the
 * paint room on every side, while hit-testing and the painter's bounds cover the area alone. For
 * example, setArea ({ 10, 10, 40, 40 }, 6) gives bounds { 4, 4, 52, 52 }, and the painter sees {
 * 0, 0, 40, 40 }.
 */
#include "editor/controls/Knob.h"

namespace qf
{
Knob::Knob (Painter painterToUse, juce::ParameterID parameterIDToUse)
    : painter (std::move (painterToUse))
    , parameterID (std::move (parameterIDToUse))
{
    setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The true flag stops a drag at either end of the 1.6 pi turn instead of letting it wrap
    // round.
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

void Knob::setArea (juce::Rectangle<int> areaInParent, int paintRoom)
{
    // A negative room is treated as none.
    room = juce::jmax (0, paintRoom);
    setBounds (areaInParent.expanded (room));
}

// Presses in the room around the area miss the knob and fall to whatever lies beneath it.
bool Knob::hitTest (int x, int y) { return getLocalBounds().reduced (room).contains (x, y); }

KnobPaintInfo Knob::createPaintInfo()
{
    const auto rotary = getRotaryParameters();

    KnobPaintInfo info;
    fillSharedFields (info);
    // Given in the painter's coordinates, where paint() has already moved the origin in by the
    // room.
    info.bounds = getLocalBounds().reduced (room).withZeroOrigin().toFloat();
    info.startAngle = rotary.startAngleRadians;
    info.endAngle = rotary.endAngleRadians;
    // Example: a proportion of 0.5 gives 1.2 pi + 0.5 * 1.6 pi = 2 pi, the top centre.
    info.angle = info.startAngle + info.proportion * (info.endAngle - info.startAngle);
    info.style = style;
    return info;
}

void Knob::paint (juce::Graphics& g)
{
    if (! painter)
        return;

    // The painter then draws the area from (0, 0), and may reach into negative coordinates as far
    // as the room.
    g.setOrigin ({ room, room });
    painter (g, createPaintInfo());
}
} // namespace qf
