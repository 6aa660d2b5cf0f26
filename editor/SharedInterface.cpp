/*
 * Loads the four embedded font files into typefaces in the constructor, in the same index order as
 * getFont's style numbers, and hands out fonts by style. Any style with no typeface falls back to
 * the default font. attachSlider keeps each new attachment in an owned array, so the binding lives
 * until that array is cleared or this object goes.
 */
#include "editor/SharedInterface.h"

#include "BinaryData.h"

namespace
{
struct EmbeddedFont
{
    const char* data;
    int size;
};

// Indexed by style, from extra light at 0 to semibold at 3; the size comes from numTypefaces, so
// each new style needs a row here.
const std::array<EmbeddedFont, SharedInterface::numTypefaces> embeddedFonts { {
    { BinaryData::DosisExtraLight_otf, BinaryData::DosisExtraLight_otfSize },
    { BinaryData::DosisLight_otf, BinaryData::DosisLight_otfSize },
    { BinaryData::DosisBook_otf, BinaryData::DosisBook_otfSize },
    { BinaryData::DosisSemiBold_otf, BinaryData::DosisSemiBold_otfSize },
} };
} // namespace

SharedInterface::SharedInterface (VexmoorAudioProcessor& processorToUse, juce::AudioProcessorValueTreeState& parametersToUse)
    : processor (processorToUse)
    , parameters (parametersToUse)
{
    for (size_t style = 0; style < typefaces.size(); ++style)
        typefaces[style] =
            juce::Typeface::createSystemTypefaceFor (embeddedFonts[style].data, (size_t) embeddedFonts[style].size);
}

SharedInterface::~SharedInterface()
{
    for (auto& typeface : typefaces)
        typeface = nullptr;
}

juce::Font SharedInterface::getFont (int style, float height) const
{
    // A negative style, a style of 4 or more, or a font that did not load all give juce::Font() at
    // the given height.
    if (style >= 0 && style < numTypefaces && typefaces[(size_t) style] != nullptr)
        return juce::Font (typefaces[(size_t) style]).withHeight (height);

    return juce::Font().withHeight (height);
}

juce::AudioProcessorValueTreeState::SliderAttachment* SharedInterface::attachSlider (const juce::String& parameterID,
                                                                                     juce::Slider& slider)
{
    return sliderAttachments.add (
        std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (parameters, parameterID, slider));
}
