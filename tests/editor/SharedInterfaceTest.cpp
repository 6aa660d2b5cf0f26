/*
 * Checks SharedInterface built over a VexmoorAudioProcessor and its parameter tree. The tests
 * cover its starting unit and empty lists, the four Dosis typefaces at indices 0 to 3, getFont
 * falling back to another font for any other style while keeping the asked height, and
 * attachSlider both for duplicate attachments and for an id no parameter has.
 */
#include "editor/SharedInterface.h"
#include "engine/processor/VexmoorAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
class SharedInterfaceTest : public testing::Test
{
protected:
    VexmoorAudioProcessor processor;
    // The processor is declared first, so it exists before SharedInterface receives it and its
    // parameter tree.
    SharedInterface shared { processor, processor.parameters };
};

TEST_F (SharedInterfaceTest, StartsWithUnitNineAndNoTooltipWindow)
{
    EXPECT_EQ (shared.unit, 9.0f);
    EXPECT_EQ (shared.tooltipWindow, nullptr);
    EXPECT_TRUE (shared.sliderAttachments.isEmpty());
    EXPECT_TRUE (shared.buttonAttachments.isEmpty());
}

TEST_F (SharedInterfaceTest, BuildsTheFourDosisTypefaces)
{
    const char* const styles[] = { "ExtraLight", "Light", "Book", "SemiBold" };

    for (size_t style = 0; style < 4; ++style)
    {
        SCOPED_TRACE (styles[style]);
        ASSERT_NE (shared.typefaces[style], nullptr);
        EXPECT_EQ (shared.typefaces[style]->getName(), "Dosis");
        EXPECT_EQ (shared.typefaces[style]->getStyle(), styles[style]);
    }
}

TEST_F (SharedInterfaceTest, FontsCarryTheirStyleTypefaceAndHeight)
{
    struct Case
    {
        int style;
        float height;
        bool hasTypeface;
    };
    // Styles 0 to 3 index the typefaces; 4 and −1 fall outside them and must get some other font,
    // still at the asked height.
    const Case cases[] = { { 0, 10.0f, true }, { 1, 13.5f, true },  { 2, 11.25f, true },
                           { 3, 27.0f, true }, { 4, 13.5f, false }, { -1, 9.0f, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.style);
        const auto font = shared.getFont (c.style, c.height);
        EXPECT_FLOAT_EQ (font.getHeight(), c.height);

        if (c.hasTypeface)
            EXPECT_EQ (font.getTypefacePtr(), shared.typefaces[(size_t) c.style]);
        else
            EXPECT_NE (font.getTypefaceName(), "Dosis");

        EXPECT_FALSE (font.isBold());
        EXPECT_FLOAT_EQ (font.getHorizontalScale(), 1.0f);
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), 0.0f);
    }
}

TEST_F (SharedInterfaceTest, AttachingTheSameSliderTwiceKeepsBothFollowingTheParameter)
{
    juce::Slider slider;
    shared.attachSlider ("Depth", slider);
    // Attaching twice adds a second attachment instead of replacing the first.
    shared.attachSlider ("Depth", slider);
    EXPECT_EQ (shared.sliderAttachments.size(), 2);

    // 0.25 is a normalised value; the slider must show the parameter's real value for it, given by
    // convertFrom0to1.
    processor.parameters.getParameter ("Depth")->setValueNotifyingHost (0.25f);
    EXPECT_NEAR (slider.getValue(), processor.parameters.getParameter ("Depth")->convertFrom0to1 (0.25f), 1.0e-4);

    // As the editor does: the attachments go before their slider.
    shared.sliderAttachments.clear();
}

TEST_F (SharedInterfaceTest, AnUnknownIdAttachesNothing)
{
    juce::Slider slider;
    slider.setRange (0.0, 10.0);
    slider.setValue (3.0);

    // Even for an unknown id a non-null attachment is returned and stored, yet the slider keeps
    // its own range and value.
    EXPECT_NE (shared.attachSlider ("No Such Parameter", slider), nullptr);
    EXPECT_EQ (shared.sliderAttachments.size(), 1);
    EXPECT_EQ (slider.getValue(), 3.0);
    EXPECT_EQ (slider.getMaximum(), 10.0);
    // Cleared before the local slider is destroyed, as in the test above.
    shared.sliderAttachments.clear();
}
} // namespace
