#pragma once

#include "editor/controls/SliderPaintInfo.h"
#include "editor/controls/PaintedControl.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace qf
{
// A vertical parameter control that leaves all drawing to the painter it is given; the
// editor's threshold sliders paint nothing and let the meter block show through.
// Message thread only.
class Slider final : public PaintedControl
{
public:
    using Painter = std::function<void (juce::Graphics&, const SliderPaintInfo&)>;

    Slider (Painter painterToUse, juce::ParameterID parameterIDToUse);
    ~Slider() override;

    void setSliderMode();

    // A thin centred track, inset at both ends by 3 % of the width.
    juce::Rectangle<float> getTrackBounds() const;
    // A full-width bar that moves within the track's vertical extent.
    juce::Rectangle<float> getThumbBounds();

    const juce::ParameterID& getParameterID() const noexcept { return parameterID; }
    bool isInSliderMode() const noexcept { return sliderMode; }

    SliderPaintInfo createPaintInfo();

    void paint (juce::Graphics& g) override;

private:
    float getProportion();

    Painter painter;
    bool sliderMode = true;
    juce::ParameterID parameterID;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Slider)
};
} // namespace qf
