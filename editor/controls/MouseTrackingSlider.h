#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qf
{
// The framework slider plus the hover and drag flags that the painted controls hand to
// their painters; every change of a flag repaints the whole control. Message thread only.
class MouseTrackingSlider : public juce::Slider
{
public:
    MouseTrackingSlider() = default;
    ~MouseTrackingSlider() override = default;

    bool isHovered() const noexcept { return hovered; }
    bool isDragging() const noexcept { return dragging; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;

private:
    bool hovered = false;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE (MouseTrackingSlider)
};
} // namespace qf
