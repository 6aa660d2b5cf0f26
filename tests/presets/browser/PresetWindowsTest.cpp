#include "tests/presets/browser/CommandsFixture.h"
#include "tests/support/MessageLoop.h"

namespace
{
// The save and delete windows as parts of the browser: they go when it goes, they stay in
// front of its columns, and the keys that reach the browser are theirs while they are up.
class PresetWindows : public CommandsFixture
{
protected:
    static juce::KeyPress key (int code, juce::juce_wchar character = 0) { return { code, juce::ModifierKeys(), character }; }

    juce::Component& openWindow (PresetBrowserButton button)
    {
        press (button);
        auto* opened = commands().getOpenWindow();
        EXPECT_NE (opened, nullptr);
        return *opened;
    }

    // The component a click at the centre of the window's child would reach.
    juce::Component* clickTargetOf (juce::Component& child) const
    {
        return browser->getComponentAt (browser->getLocalArea (&child, child.getLocalBounds()).getCentre());
    }
};

TEST_F (PresetWindows, HidingTheBrowserInAnyWayClosesItsWindow)
{
    const auto lead = writePreset ("Lead.qfpreset", "Lead");

    struct Hiding
    {
        const char* how;
        std::function<void()> hide;
    };
    const Hiding hidings[] = {
        { "at once, as Copy does", [this] { browser->setVisible (false); } },
        { "by the fade of Close", [this] { browser->fadeOut(); } },
        { "by the fade of Cancel", [this] { press (cancelButton); } },
    };

    for (const auto button : { saveButton, deleteButton })
    {
        for (const auto& hiding : hidings)
        {
            SCOPED_TRACE (juce::String (hiding.how) + ", button " + juce::String (button));
            makeCommandBrowser();
            browser->setSelectedPath (lead.getFullPathName());
            auto& presetWindow = openWindow (button);

            hiding.hide();
            EXPECT_EQ (presetWindow.getParentComponent(), nullptr);
            EXPECT_EQ (commands().getOpenWindow(), nullptr);

            // Shown again, the browser shows its columns and nothing of the window.
            juce::Desktop::getInstance().getAnimator().cancelAllAnimations (true);
            browser->setVisible (true);
            EXPECT_EQ (commands().getOpenWindow(), nullptr);
            EXPECT_TRUE (lead.existsAsFile());
        }
    }
}

TEST_F (PresetWindows, AWindowStaysInFrontOfColumnsOpenedAfterIt)
{
    const auto lead = writePreset ("A/Lead.qfpreset", "Lead", 30.0f);

    for (const auto button : { saveButton, deleteButton })
    {
        SCOPED_TRACE (button);
        makeCommandBrowser();
        browser->setSelectedPath (lead.getFullPathName());
        auto& presetWindow = openWindow (button);

        // A selection opens a column while the window is up, as the save's reveal does.
        clickRow (0, "A");
        ASSERT_EQ (browser->getNumColumns(), 2);

        // Every button and the name field still take their clicks, not the list below.
        for (auto* child : presetWindow.getChildren())
        {
            auto* target = clickTargetOf (*child);
            EXPECT_TRUE (target == child || child->isParentOf (target)) << child->getComponentID();
        }
    }
}

TEST_F (PresetWindows, KeysAtTheBrowserOrAColumnEditAndSaveInTheSaveWindow)
{
    writePreset ("A/Lead.qfpreset", "Lead");
    makeCommandBrowser();
    clickRow (0, "A");
    browser->setSelectedPath (folder.getFullPathName());
    auto& presetWindow = static_cast<qf_PresetManagerSaveWindow&> (openWindow (saveButton));
    auto& name = presetWindow.getNameEditor();
    name.setText ("Na", false);
    name.setCaretPosition (2);

    // The field lacks the focus (no window system here): the browser hands the keys on.
    for (const auto character : { 'm', 'e', 'x' })
        EXPECT_TRUE (browser->keyPressed (key (character, character)));
    EXPECT_TRUE (browser->keyPressed (key (juce::KeyPress::backspaceKey)));
    EXPECT_EQ (name.getText(), "Name");

    // A column does not take Return away from the window: the browser stays, the preset is saved.
    EXPECT_FALSE (column (1).keyPressed (key (juce::KeyPress::returnKey)));
    EXPECT_TRUE (browser->keyPressed (key (juce::KeyPress::returnKey)));
    // The field reports Return through the message queue.
    dispatchPendingMessages();
    EXPECT_TRUE (folder.getChildFile ("Name.qfpreset").existsAsFile());
    EXPECT_EQ (presetWindow.getParentComponent(), nullptr);
    EXPECT_TRUE (browser->isVisible());
}

TEST_F (PresetWindows, EscapeAtTheBrowserCancelsTheSaveWindow)
{
    makeCommandBrowser();
    browser->setSelectedPath (folder.getFullPathName());
    auto& presetWindow = static_cast<qf_PresetManagerSaveWindow&> (openWindow (saveButton));
    presetWindow.getNameEditor().setText ("Never", false);

    EXPECT_TRUE (browser->keyPressed (key (juce::KeyPress::escapeKey)));
    dispatchPendingMessages();
    EXPECT_FALSE (folder.getChildFile ("Never.qfpreset").exists());
    EXPECT_EQ (presetWindow.getParentComponent(), nullptr);
    EXPECT_FALSE (browser->isVisible()) << "as the window's Cancel";
}

TEST_F (PresetWindows, DeleteWindowConfirmsWithReturnAndCancelsWithEscape)
{
    struct Case
    {
        int keyCode;
        bool deletes;
    };

    for (const auto& c : { Case { juce::KeyPress::escapeKey, false }, Case { juce::KeyPress::returnKey, true } })
    {
        SCOPED_TRACE (c.keyCode);
        const auto lead = writePreset ("Lead.qfpreset", "Lead");
        makeCommandBrowser();
        browser->setSelectedPath (lead.getFullPathName());
        auto& presetWindow = openWindow (deleteButton);

        // Other keys, and Return or Escape with a modifier, are not the window's.
        EXPECT_FALSE (presetWindow.keyPressed (key ('a', 'a')));
        EXPECT_FALSE (presetWindow.keyPressed ({ c.keyCode, juce::ModifierKeys::shiftModifier, 0 }));
        EXPECT_EQ (presetWindow.getParentComponent(), browser.get());

        // Reaching it from the browser as from its own focus.
        EXPECT_TRUE (browser->keyPressed (key (c.keyCode)));
        EXPECT_EQ (lead.existsAsFile(), ! c.deletes);
        EXPECT_EQ (presetWindow.getParentComponent(), nullptr);
        EXPECT_TRUE (browser->isVisible());
    }
}
TEST_F (PresetWindows, KeysHandledBeforeTheQueueRunsAreKept)
{
    makeCommandBrowser();
    browser->setSelectedPath (folder.getFullPathName());

    // Keys already waiting when the window opens, or when Random Name fills the field, are
    // handled before anything the field queued for itself.
    press (saveButton);
    auto* presetWindow = commands().getSaveWindow();
    auto& name = presetWindow->getNameEditor();

    for (const auto character : { 'Q', 'u', 'i' })
        browser->keyPressed (key (character, character));

    dispatchPendingMessages();
    EXPECT_EQ (name.getText(), "Qui");

    presetWindow->buttonClicked (&presetWindow->getButton ("RAND"));
    browser->keyPressed (key (juce::KeyPress::homeKey));
    browser->keyPressed (key ('#', '#'));
    const auto typed = name.getText();
    dispatchPendingMessages();
    EXPECT_EQ (name.getText(), typed);
    EXPECT_TRUE (typed.startsWith ("#")) << typed;
}
} // namespace
