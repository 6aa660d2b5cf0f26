#include "editor/ThemeColours.h"
#include "editor/views/SettingsView.h"
#include "engine/editorlink/AccentColours.h"
#include "tests/views/ViewTestSupport.h"

#include <memory>

namespace
{
class SettingsViewTest : public ViewTest
{
protected:
    // Assigning a new view destroys the earlier one, so expectClicksToClose gets a fresh view for
    // every click.
    SettingsView& openView (int width = 900, int height = 300)
    {
        view = std::make_unique<SettingsView> (shared);
        showView (*view, width, height);
        return *view;
    }

    // A view that closed itself is known by no longer being the editor's child.
    bool isOpen() const { return view->getParentComponent() == &editor; }

    std::unique_ptr<SettingsView> view;
};

struct ExpectedBounds
{
    const char* name;
    juce::Rectangle<int> bounds;
};

TEST_F (SettingsViewTest, LaysOutThePanelAndItsButtonsAt900By300)
{
    auto& settings = openView();

    // With the unit at 9 (900 × 0.01), the panel is 50u × 18u = 450 × 162, centred: x = (900 −
    // 450) / 2 = 225, y = (300 − 162) / 2 = 69.
    EXPECT_EQ (settings.getPanelBounds(), juce::Rectangle<float> (225.0f, 69.0f, 450.0f, 162.0f));

    const ExpectedBounds expected[] {
        { "TOOLTIPS", { 634, 117, 22, 11 } }, { "ANIMATION", { 634, 135, 22, 11 } }, { "GLOW", { 634, 153, 22, 11 } },
        { "OUTRUN", { 634, 171, 22, 11 } },   { "SAVE", { 405, 199, 90, 18 } },
    };

    for (const auto& [name, bounds] : expected)
    {
        auto* button = findButton (settings, name);
        ASSERT_NE (button, nullptr) << name;
        EXPECT_EQ (button->getBounds(), bounds) << name;
        // Each button is expected to have a component alpha of zero.
        EXPECT_EQ (button->getAlpha(), 0.0f) << name;
    }
}

TEST_F (SettingsViewTest, PanelKeepsToFourFifthsOfANarrowView)
{
    // A unit larger than the editor's own: 50u would be wider than the view.
    auto& settings = openView();
    // The unit is changed after opening, so the setBounds call below is what lays the view out
    // with it.
    shared.unit = 18.0f;
    settings.setBounds (0, 0, 500, 400);

    // 50u would be 900, more than the 500-pixel view, so the panel width is 4/5 × 500 = 400 at x =
    // (500 − 400) / 2 = 50. The height is 18u = 324 at y = (400 − 324) / 2 = 38.
    EXPECT_EQ (settings.getPanelBounds(), juce::Rectangle<float> (50.0f, 38.0f, 400.0f, 324.0f));
}

TEST_F (SettingsViewTest, ClosesOnlyOnClicksOutsideThePanel)
{
    // The panel covers x 225 to 674 and y 69 to 230. The edge cases sit on the first pixel outside
    // it.
    expectClicksToClose (
        {
            { "panel's top left corner", { 225, 69 }, false },
            { "panel's middle", { 450, 150 }, false },
            { "last pixel inside the panel", { 674, 230 }, false },
            { "a switch", { 640, 120 }, false },
            { "panel's right edge", { 675, 150 }, true },
            { "panel's bottom edge", { 450, 231 }, true },
            { "backdrop left of the panel", { 224, 150 }, true },
            { "backdrop above the panel", { 450, 68 }, true },
            { "editor's top left corner", { 0, 0 }, true },
        },
        [this]() -> juce::Component& { return openView(); });
}

TEST_F (SettingsViewTest, SwitchesStartFromTheFlags)
{
    processor.toolTips = false;
    processor.animationPlayer = true;
    processor.glowRenderer = false;
    processor.outrunMode = true;

    auto& settings = openView();

    EXPECT_FALSE (findButton (settings, "TOOLTIPS")->getToggleState());
    EXPECT_TRUE (findButton (settings, "ANIMATION")->getToggleState());
    EXPECT_FALSE (findButton (settings, "GLOW")->getToggleState());
    EXPECT_TRUE (findButton (settings, "OUTRUN")->getToggleState());
}

TEST_F (SettingsViewTest, EachSwitchFlipsItsOwnFlagAndKeepsTheViewOpen)
{
    struct Case
    {
        const char* name;
        // A pointer to member lets one loop read and compare whichever flag belongs to the switch.
        bool VexmoorAudioProcessor::*flag;
    };

    const Case cases[] {
        { "TOOLTIPS", &VexmoorAudioProcessor::toolTips },
        { "ANIMATION", &VexmoorAudioProcessor::animationPlayer },
        { "GLOW", &VexmoorAudioProcessor::glowRenderer },
        { "OUTRUN", &VexmoorAudioProcessor::outrunMode },
    };

    auto& settings = openView();

    for (const auto& [name, flag] : cases)
    {
        // All four flags are taken before the two clicks so the check after them shows that no
        // other flag moved.
        const auto flagsBefore =
            std::array<bool, 4> { processor.toolTips, processor.animationPlayer, processor.glowRenderer, processor.outrunMode };
        auto* toggle = findButton (settings, name);

        // The first click is expected to give false, so every flag must start true in the
        // fixture's processor.
        for (const auto expected : { false, true })
        {
            // The click goes through the editor, so it reaches whatever component sits at the
            // switch's centre.
            clickAt (editor, toggle->getBounds().getCentre());

            EXPECT_EQ (processor.*flag, expected) << name;
            EXPECT_EQ (toggle->getToggleState(), expected) << name;
            EXPECT_TRUE (isOpen()) << name;
        }

        EXPECT_EQ (flagsBefore, (std::array<bool, 4> { processor.toolTips, processor.animationPlayer, processor.glowRenderer,
                                                       processor.outrunMode }))
            << name;
    }
}

TEST_F (SettingsViewTest, TooltipSwitchCreatesAndDeletesTheOneTooltipWindow)
{
    auto& settings = openView();
    auto* toggle = findButton (settings, "TOOLTIPS");
    const auto click = [&] { clickAt (editor, toggle->getBounds().getCentre()); };

    // The editor made one at opening, as tooltips were on.
    shared.tooltipWindow = std::make_unique<juce::TooltipWindow> (&editor);

    click();
    EXPECT_EQ (shared.tooltipWindow, nullptr);
    // With the tooltip window deleted, the view should be the editor's only child.
    EXPECT_EQ (editor.getNumChildComponents(), 1);

    click();
    ASSERT_NE (shared.tooltipWindow, nullptr);
    EXPECT_EQ (shared.tooltipWindow->getParentComponent(), &editor);
    const auto* window = shared.tooltipWindow.get();

    // Switched on with a window present: no second one.
    toggle->setToggleState (false, juce::dontSendNotification);
    // The switch was forced off without notification, so this click switches tooltips on while a
    // window already exists.
    click();
    EXPECT_EQ (shared.tooltipWindow.get(), window);
    // The view plus the one existing tooltip window.
    EXPECT_EQ (editor.getNumChildComponents(), 2);

    // Switched off with none present: only the flag changes.
    shared.tooltipWindow.reset();
    toggle->setToggleState (true, juce::dontSendNotification);
    // The switch was forced on, so this click switches tooltips off while no window exists.
    click();
    EXPECT_FALSE (processor.toolTips);
    EXPECT_EQ (shared.tooltipWindow, nullptr);
}

TEST_F (SettingsViewTest, OutrunSwitchSwapsTheProcessWideAccentColours)
{
    processor.outrunMode = true;
    // The shared accent colours are set to match the flag before the view first draws.
    applyAccentColours (true);
    auto& settings = openView();
    auto* toggle = findButton (settings, "OUTRUN");

    // The middle of the lit Tooltips switch's knob, at the track's right end.
    const auto litKnobColour = [&]
    {
        const auto track = findButton (settings, "TOOLTIPS")->getBounds();
        return settings.createComponentSnapshot (settings.getLocalBounds(), false)
            .getPixelAt (track.getRight() - 6, track.getCentreY());
    };
    // A lit knob is drawn in the primary accent colour.
    EXPECT_EQ (litKnobColour(), juce::Colour (0xff3fadae));

    clickAt (editor, toggle->getBounds().getCentre());
    // The click turns the flag off; the shared accent values change, and the next snapshot shows
    // the knob in the new primary colour.
    EXPECT_EQ (accentColourPrimary.get(), juce::Colour (0xff33ff33));
    EXPECT_EQ (accentColourSecondary.get(), juce::Colour (0xffcceedd));
    EXPECT_EQ (litKnobColour(), juce::Colour (0xff33ff33));

    clickAt (editor, toggle->getBounds().getCentre());
    EXPECT_EQ (accentColourPrimary.get(), juce::Colour (0xff3fadae));
    EXPECT_EQ (accentColourSecondary.get(), juce::Colour (0xffc24444));
    EXPECT_EQ (litKnobColour(), juce::Colour (0xff3fadae));
}

TEST_F (SettingsViewTest, ButtonsWithOtherNamesChangeNothing)
{
    auto& settings = openView();
    juce::TextButton stranger;
    stranger.setName ("tooltips");
    stranger.setToggleState (false, juce::dontSendNotification);

    // Matching is by exact name, so "tooltips" in lower case changes nothing, even though its off
    // state would turn tooltips off.
    settings.buttonClicked (&stranger);

    EXPECT_TRUE (processor.toolTips);
    EXPECT_TRUE (isOpen());
}

TEST_F (SettingsViewTest, SaveWritesTheSettingsThatAFreshProcessorReadsBack)
{
    auto& settings = openView();

    // Each of these starts on, so one click turns it off; tooltips stay on.
    for (const auto* name : { "ANIMATION", "GLOW", "OUTRUN" })
        clickAt (editor, findButton (settings, name)->getBounds().getCentre());

    // Nothing reaches the file before Save.
    {
        // A processor reads the saved settings when it is built. Before Save, the file should
        // still report animation as on.
        VexmoorAudioProcessor before;
        EXPECT_TRUE (before.animationPlayer);
    }

    // Save is expected to close the view as well as write the settings.
    clickAt (editor, findButton (settings, "SAVE")->getBounds().getCentre());
    EXPECT_FALSE (isOpen());

    VexmoorAudioProcessor fresh;
    EXPECT_TRUE (fresh.toolTips);
    EXPECT_FALSE (fresh.animationPlayer);
    EXPECT_FALSE (fresh.glowRenderer);
    EXPECT_FALSE (fresh.outrunMode);
    // The saved width is expected to be the 900-pixel editor width.
    EXPECT_EQ (fresh.uiWidth.load(), 900);
    // The primary accent stays at the value set when the outrun switch was turned off.
    EXPECT_EQ (accentColourPrimary.get(), juce::Colour (0xff33ff33));
}
} // namespace
