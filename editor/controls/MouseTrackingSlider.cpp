/*
 * Adds to the framework slider the hover and drag flags that painted controls hand to their
 * painters. Each mouse handler lets the base slider act first, then sets its flag and repaints the
 * whole control, so the next paint record shows the change.
 */
#include "editor/controls/MouseTrackingSlider.h"

namespace qf
{
void MouseTrackingSlider::mouseEnter (const juce::MouseEvent& event)
{
    juce::Slider::mouseEnter (event);
    hovered = true;
    repaint();
}

void MouseTrackingSlider::mouseExit (const juce::MouseEvent& event)
{
    juce::Slider::mouseExit (event);
    hovered = false;
    repaint();
}

void MouseTrackingSlider::mouseDown (const juce::MouseEvent& event)
{
    juce::Slider::mouseDown (event);
    dragging = true;
    repaint();
}

void MouseTrackingSlider::mouseUp (const juce::MouseEvent& event)
{
    juce::Slider::mouseUp (event);
    dragging = false;
    repaint();
}

void MouseTrackingSlider::resized()
{
    // The painter's geometry depends on the size, so every resize repaints.
    juce::Slider::resized();
    repaint();
}
} // namespace qf
