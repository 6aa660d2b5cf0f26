/*
 * Builds the plug-in editor on a default processor and drives it only by clicks in editor
 * coordinates, opening the views with its SETTINGS and ABOUT buttons. The tests check the tooltip
 * and animation switches through the processor's flags and the editor's children, and check that
 * closed views stay owned. Screenshots are saved at two widths.
 */
#include "editor/VexmoorAudioProcessorEditor.h"
#include "editor/views/AboutView.h"
#include "editor/views/SettingsView.h"
#include "tests/views/ViewTestSupport.h"

namespace
{
// The views as the editor window opens them from its ABOUT and SETTINGS buttons.
class EditorViewsTest : public ::testing::Test
{
protected:
    // uiWidth is set before construction so the editor opens at that width; a second call deletes
    // the previous editor as it replaces it.
    void openEditor (int width)
    {
        processor.uiWidth = width;
        editor = std::make_unique<VexmoorAudioProcessorEditor> (processor, processor.parameters);
        editor->setVisible (true);
    }

    void press (const juce::String& componentID)
    {
        // The click goes to the editor, so it reaches whatever lies on top at that point.
        clickAt (*editor, editor->findChildWithID (componentID)->getBounds().getCentre());
    }

    int countTooltipWindows() const
    {
        auto count = 0;

        // Only direct children of the editor are counted.
        for (auto* child : editor->getChildren())
            count += dynamic_cast<juce::TooltipWindow*> (child) != nullptr ? 1 : 0;

        return count;
    }

    VexmoorAudioProcessor processor;
    std::unique_ptr<VexmoorAudioProcessorEditor> editor;
};

TEST_F (EditorViewsTest, TooltipSwitchRemovesAndRestoresTheEditorsTooltipWindow)
{
    openEditor (900);
    auto& shared = editor->getSharedInterface();
    ASSERT_NE (shared.tooltipWindow, nullptr);
    ASSERT_EQ (countTooltipWindows(), 1);

    press ("SETTINGS");
    auto* settings = editor->getSettingsView();
    ASSERT_NE (settings, nullptr);
    const auto switchCentre = findButton (*settings, "TOOLTIPS")->getBounds().getCentre();

    // The same point turns tooltips off and then on again; the new window must again be a child of
    // the editor, and the settings view must stay open.
    clickAt (*editor, switchCentre);
    EXPECT_FALSE (processor.toolTips);
    EXPECT_EQ (shared.tooltipWindow, nullptr);
    EXPECT_EQ (countTooltipWindows(), 0);

    clickAt (*editor, switchCentre);
    EXPECT_TRUE (processor.toolTips);
    ASSERT_NE (shared.tooltipWindow, nullptr);
    EXPECT_EQ (shared.tooltipWindow->getParentComponent(), editor.get());
    EXPECT_EQ (countTooltipWindows(), 1);
    EXPECT_EQ (settings->getParentComponent(), editor.get());
}

TEST_F (EditorViewsTest, ViewsCloseByTheirOwnClicksAndStayOwned)
{
    openEditor (900);

    press ("SETTINGS");
    // A click on the view closes it: the view is taken off the editor, but the editor still holds
    // it.
    clickAt (*editor, { 100, 100 });
    ASSERT_NE (editor->getSettingsView(), nullptr);
    EXPECT_EQ (editor->getSettingsView()->getParentComponent(), nullptr);

    press ("ABOUT");
    clickAt (*editor, { 800, 100 });
    ASSERT_NE (editor->getAboutView(), nullptr);
    EXPECT_EQ (editor->getAboutView()->getParentComponent(), nullptr);

    // The editor's own buttons are reachable again.
    press ("SETTINGS");
    EXPECT_EQ (editor->getSettingsView()->getParentComponent(), editor.get());
}

TEST_F (EditorViewsTest, AnimationSwitchHidesTheLevelHistory)
{
    openEditor (900);
    const auto historyArea = editor->getHistoryRepaintArea();
    const auto pictureOfHistory = [&] (float level)
    {
        for (auto* history : { &processor.inputLevelHistory, &processor.outputLevelHistory })
        {
            history->clear();

            // Each history gets 300 points, a 30-point ramp repeated; at level 0.9 each ramp runs
            // 0, 0.03, …, 0.87.
            for (auto point = 0; point < 300; ++point)
                history->add (level * (float) (point % 30) / 30.0f);
        }

        return editor->createComponentSnapshot (historyArea, false);
    };
    const auto samePictures = [] (const juce::Image& a, const juce::Image& b)
    {
        for (auto y = 0; y < a.getHeight(); ++y)
            for (auto x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return false;

        return true;
    };

    EXPECT_FALSE (samePictures (pictureOfHistory (0.0f), pictureOfHistory (0.9f)));

    press ("SETTINGS");
    clickAt (*editor, findButton (*editor->getSettingsView(), "ANIMATION")->getBounds().getCentre());
    // The corner click closes the settings view before the pictures are taken.
    clickAt (*editor, { 1, 1 });
    ASSERT_FALSE (processor.animationPlayer);

    // With animation off, histories of different levels draw the same pixels.
    EXPECT_TRUE (samePictures (pictureOfHistory (0.0f), pictureOfHistory (0.9f)));
}

// Pictures of the views over the whole editor, for a person to look at.
TEST_F (EditorViewsTest, Screenshots)
{
    for (const auto width : { 900, 1800 })
    {
        openEditor (width);
        // Height is a third of width, so the file names end in 900x300 and 1800x600.
        const auto size = juce::String (width) + "x" + juce::String (width / 3);

        press ("SETTINGS");
        saveSnapshot (*editor, "editor-settings-" + size + ".png");
        clickAt (*editor, { 1, 1 });

        press ("ABOUT");
        saveSnapshot (*editor, "editor-about-" + size + ".png");
        editor.reset();
    }
}
} // namespace
