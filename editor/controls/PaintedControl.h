#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace qf
{
// What the knob and the slider share: the framework slider, the colours and caption handed
// to their painters, and the hover and drag flags; every change of a flag repaints the whole
// control. Message thread only.
class PaintedControl : public juce::Slider
{
public:
    PaintedControl() = default;
    ~PaintedControl() override = default;

    bool isHovered() const noexcept { return hovered; }
    bool isDragging() const noexcept { return dragging; }

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void resized() override;

    juce::Colour accentColour { 0xff4a9eff };
    juce::Colour trackColour { 0xff2a2a2a };

protected:
    // The fields every paint record has, from the current size, value and flags.
    template <typename PaintInfo>
    void fillSharedFields (PaintInfo& info)
    {
        const auto value = getValue();
        info.bounds = getLocalBounds().toFloat();
        info.proportion = (float) valueToProportionOfLength (value);
        info.hovered = hovered;
        info.dragging = dragging;
        info.label = label.isNotEmpty() ? label : getName();
        info.valueText = getTextFromValue (value);
        info.accentColour = accentColour;
        info.trackColour = trackColour;
        info.scale = scale;
    }

    juce::String label;
    float scale = 1.0f;

private:
    bool hovered = false;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE (PaintedControl)
};
} // namespace qf
