/*
 * A linear vertical slider whose drawing is left to its painter. On each paint, the track and
 * thumb rectangles are worked out from the current width, height and value and added to the shared
 * fields of a SliderPaintInfo.
 */
#include "editor/controls/Slider.h"

namespace qf
{
Slider::Slider (Painter painterToUse, juce::ParameterID parameterIDToUse)
    : painter (std::move (painterToUse))
    , parameterID (std::move (parameterIDToUse))
{
    setSliderStyle (juce::Slider::LinearVertical);
    setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    // Not opaque, so whatever lies behind the slider is painted first and can show through it.
    setOpaque (false);
    setComponentID (parameterID.getParamID());
}

Slider::~Slider() = default;

void Slider::setSliderMode()
{
    // Clears the flag that isInSliderMode reports; nothing in the painting here reads it.
    sliderMode = false;
    repaint();
}

juce::Rectangle<float> Slider::getTrackBounds() const
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto trackWidth = 0.04f * w;
    // Example with width 100 and height 400: the track is 4 wide, giving { 48, 3, 4, 388 }.
    return { w / 2.0f - trackWidth / 2.0f, 0.03f * w, trackWidth, h - 0.06f * w };
}

juce::Rectangle<float> Slider::getThumbBounds()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // With width 100 and height 400, a proportion of 1 puts the thumb's top at 3, and 0 puts it at
    // 394; the thumb is 3 tall.
    return { 0.0f, (1.0f - getProportion()) * (h - 0.09f * w) + 0.03f * w, w, 0.03f * w };
}

float Slider::getProportion() { return (float) valueToProportionOfLength (getValue()); }

SliderPaintInfo Slider::createPaintInfo()
{
    SliderPaintInfo info;
    fillSharedFields (info);
    info.trackBounds = getTrackBounds();
    info.thumbBounds = getThumbBounds();
    return info;
}

void Slider::paint (juce::Graphics& g)
{
    // With no painter, the slider draws nothing and what lies behind it shows.
    if (painter)
        painter (g, createPaintInfo());
}
} // namespace qf
