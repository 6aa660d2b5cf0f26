#pragma once

#include "editor/controls/KnobPaintInfo.h"
#include "editor/controls/PaintedControl.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace qf
{
// A rotary parameter control that leaves all drawing to the painter it is given. Value,
// dragging, binding and tooltips are the framework slider's; this adds the paint record and
// the hover and drag flags. Message thread only.
class Knob final : public PaintedControl
{
public:
    using Painter = std::function<void (juce::Graphics&, const KnobPaintInfo&)>;

    // Every knob turns from lower left through the top to lower right.
    static constexpr float rotaryStartAngle = 1.2f * juce::MathConstants<float>::pi;
    static constexpr float rotaryEndAngle = 2.8f * juce::MathConstants<float>::pi;

    static constexpr int standardStyle = 0;
    static constexpr int bipolarStyle = 2;

    Knob (Painter painterToUse, juce::ParameterID parameterIDToUse);
    ~Knob() override;

    // The value arc starts at the top centre instead of the start angle.
    void setBipolar();
    void setLabel (const juce::String& newLabel);

    const juce::ParameterID& getParameterID() const noexcept { return parameterID; }

    // Places the knob's area in its parent with room on every side for what the painter draws
    // beyond it (a glow that would otherwise end at a hard edge): the component is that much
    // larger, takes the mouse only over the area, and its painter sees the area alone.
    void setArea (juce::Rectangle<int> areaInParent, int paintRoom);
    juce::Rectangle<int> getArea() const noexcept { return getBounds().reduced (room); }
    int getPaintRoom() const noexcept { return room; }

    bool hitTest (int x, int y) override;

    // The record paint() hands to the painter for the current size, value and flags.
    KnobPaintInfo createPaintInfo();

    void paint (juce::Graphics& g) override;

    int style = standardStyle;

private:
    Painter painter;
    juce::ParameterID parameterID;
    int room = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Knob)
};
} // namespace qf
