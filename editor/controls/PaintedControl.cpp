/*
 * Keeps the hover and drag flags that fillSharedFields copies into each paint record. Each handler
 * lets the base slider act first, then updates its flag and repaints, so painters see the current
 * state.
 */
#include "editor/controls/PaintedControl.h"

namespace qf
{
void PaintedControl::mouseEnter (const juce::MouseEvent& event)
{
    juce::Slider::mouseEnter (event);
    hovered = true;
    repaint();
}

void PaintedControl::mouseExit (const juce::MouseEvent& event)
{
    juce::Slider::mouseExit (event);
    hovered = false;
    repaint();
}

void PaintedControl::mouseDown (const juce::MouseEvent& event)
{
    juce::Slider::mouseDown (event);
    dragging = true;
    repaint();
}

void PaintedControl::mouseUp (const juce::MouseEvent& event)
{
    juce::Slider::mouseUp (event);
    dragging = false;
    repaint();
}

// Track, thumb and knob geometry all derive from the size, hence the repaint.
void PaintedControl::resized()
{
    juce::Slider::resized();
    repaint();
}
} // namespace qf
