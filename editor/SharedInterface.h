#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

class VexmoorAudioProcessor;

// What every part of the interface needs: the processor and its parameters, the four
// typefaces, the layout unit and the slider attachments. One per editor; the editor owns it
// and keeps it alive longer than every control, view and painter that refers to it.
class SharedInterface final
{
public:
    static constexpr int numTypefaces = 4;

    // The styles of getFont by name.
    static constexpr int extraLightStyle = 0;
    static constexpr int lightStyle = 1;
    static constexpr int bookStyle = 2;
    static constexpr int semiboldStyle = 3;

    SharedInterface (VexmoorAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& parametersToUse);
    ~SharedInterface();

    // Styles 0 to 3: extra light, light, book, semibold. Any other style has no typeface
    // and draws with the default one at the given height.
    juce::Font getFont (int style, float height) const;

    // Binds the slider to the parameter and keeps the binding alive; an unknown ID binds nothing.
    juce::AudioProcessorValueTreeState::SliderAttachment* attachSlider (const juce::String& parameterID, juce::Slider& slider);

    VexmoorAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    std::array<juce::Typeface::Ptr, numTypefaces> typefaces;

    // One hundredth of the editor's width; the editor writes it on every resize.
    float unit = 9.0f;

    juce::OwnedArray<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachments;
    juce::OwnedArray<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachments;

    // Present while tooltips are switched on.
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedInterface)
};
