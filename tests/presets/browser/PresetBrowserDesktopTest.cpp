/*
 * Puts the browser in a real top-level window and drives it the way a desktop session would. Mouse
 * events go through the window's peer, and key presses are delivered through DisplayInput. The
 * fixture builds the window in putOnDesktop; its destructor stops animations, deletes the browser,
 * and only then removes the window. The tests cover focus taken at the end of the fade-in, star
 * and double clicks, Return and Escape in the save and delete windows, and deleting the browser
 * while one of its parts holds the focus.
 */
#include "tests/presets/browser/CommandsFixture.h"
#include "tests/support/DisplayInput.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/XErrors.h"

namespace
{
// The browser in a real window, clicked through the window's peer as the window system's
// events arrive, so the list's own mouse handling runs around the browser's callbacks.
class PresetBrowserOnDesktop : public CommandsFixture
{
protected:
    PresetBrowserOnDesktop() { countAndIgnoreXErrors(); }

    ~PresetBrowserOnDesktop() override
    {
        // Passing false stops any running fade without moving it to its end, before the browser it
        // animates is deleted.
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
        // The browser goes first, while its window is still on the desktop, and then the peer is
        // removed.
        browser.reset();
        window.removeFromDesktop();
    }

    qf_PresetManager& putOnDesktop()
    {
        auto& made = makeCommandBrowser();
        // Full alpha and visibility show the browser at once, so clicks do not land during a fade.
        made.setVisible (true);
        made.setAlpha (1.0f);
        window.setVisible (true);
        // addToDesktop creates the peer that clicks are sent through; the pending messages are
        // handled before any test clicks.
        window.addToDesktop (0);
        dispatchPendingMessages();
        return made;
    }

    // Presses and releases the left button at x in the row of the column, clicks times.
    void clickThroughPeer (int columnIndex, int row, int x, int clicks = 1)
    {
        auto* peer = window.getPeer();
        ASSERT_NE (peer, nullptr);

        auto& list = column (columnIndex).getListBox();
        // The row position is taken relative to the list, and its vertical centre keeps the click
        // inside the row whatever the row height.
        const auto inRow = juce::Point<int> (x, list.getRowPosition (row, true).getCentreY());
        // The peer takes positions in window coordinates, so the point is converted from the
        // list's space.
        const auto position = window.getLocalPoint (&list, inRow).toFloat();

        for (int click = 0; click < clicks; ++click)
        {
            // A press with the left button followed by a release with no buttons is one click.
            // Repeated pairs sent back to back at the same point form a double click.
            send (*peer, position, juce::ModifierKeys::leftButtonModifier);
            send (*peer, position, 0);
        }
    }

    static void send (juce::ComponentPeer& peer, juce::Point<float> position, int buttons)
    {
        // The current time is passed on every event, because click counting compares the times of
        // successive presses.
        peer.handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, juce::ModifierKeys (buttons),
                               juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                               juce::Time::currentTimeMillis());
    }
};

TEST_F (PresetBrowserOnDesktop, TakesTheKeysWhenItsFadeInEnds)
{
    auto& made = putOnDesktop();
    // Hiding first makes show(true) run its fade from the start, and the 400 ms run lets it end.
    made.setVisible (false);

    made.show (true);
    MessageLoop::runFor (400);

    EXPECT_TRUE (made.isVisible());
    EXPECT_TRUE (made.hasKeyboardFocus (true));
}

TEST_F (PresetBrowserOnDesktop, StarClickThroughTheWindowRebuildsAfterTheListIsDone)
{
    const auto preset = writePreset ("A/B/p.qfpreset", "p", 44.0f);
    writePreset ("A/B/q.qfpreset", "q", 66.0f);
    auto& made = putOnDesktop();
    clickRow (0, "A");
    clickRow (1, "B");

    const auto& list = column (2).getListBox();
    // The x is 4 pixels inside the right edge of the list, in the star zone of a preset row.
    clickThroughPeer (2, rowNamed (column (2), "p"), list.getWidth() - 4);

    EXPECT_TRUE (made.isFavorite (preset.getFullPathName()));
    EXPECT_EQ (parameterValue ("Depth"), 44.0f) << "the press chose the row first";

    // The rebuild is deferred, so it runs only when pending messages are handled, after the click
    // has returned.
    dispatchPendingMessages();
    ASSERT_EQ (made.getNumColumns(), 3);
    EXPECT_EQ (selectedName (column (0)), "A");
    EXPECT_EQ (selectedName (column (1)), "B");
    EXPECT_EQ (selectedName (column (2)), "<none>");

    // And off again, from the rebuilt column.
    clickThroughPeer (2, rowNamed (column (2), "p"), column (2).getListBox().getWidth() - 4);
    dispatchPendingMessages();
    EXPECT_FALSE (made.isFavorite (preset.getFullPathName()));
    EXPECT_EQ (made.getNumColumns(), 3);
}

TEST_F (PresetBrowserOnDesktop, DoubleClickThroughTheWindowLoadsAndCloses)
{
    writePreset ("Folder/x.qfpreset", "x");
    writePreset ("Later.qfpreset", "Later", 90.0f);
    auto& made = putOnDesktop();

    // Two clicks on a folder only open it, which adds a second column.
    clickThroughPeer (0, rowNamed (column (0), "Folder"), 20, 2);
    EXPECT_TRUE (made.isVisible()) << "a folder only opens";
    EXPECT_EQ (made.getNumColumns(), 2);

    // A double click on a preset loads its Depth of 90 and closes the browser.
    clickThroughPeer (0, rowNamed (column (0), "Later"), 20, 2);
    EXPECT_EQ (parameterValue ("Depth"), 90.0f);
    EXPECT_EQ (processor.getCurrentPresetName(), "Later");
    EXPECT_FALSE (made.isVisible());
}
// Key presses as the X server delivers them to the window with the input focus.
class PresetBrowserKeysOnDesktop : public PresetBrowserOnDesktop
{
protected:
    // Shows the browser with its fade, which hands the focus on when it ends.
    qf_PresetManager& showOnDesktop()
    {
        auto& made = putOnDesktop();
        made.setVisible (false);
        made.show (true);
        MessageLoop::runFor (400);
        return made;
    }

    void clickOn (juce::Component& component)
    {
        const auto centre = component.getScreenBounds().getCentre();
        input.click (centre.x, centre.y);
    }

    // DisplayInput runs the message loop for the given time between its events, so the browser
    // sees each key before the next one.
    DisplayInput input { [] (int milliseconds) { MessageLoop::runFor (milliseconds); } };
};

TEST_F (PresetBrowserKeysOnDesktop, UpAndDownMoveTheListThatShowsTheCurrentPreset)
{
    writePreset ("Pads/A.qfpreset", "A", 10.0f);
    writePreset ("Pads/B.qfpreset", "B", 20.0f);
    writePreset ("Pads/C.qfpreset", "C", 30.0f);
    auto& made = putOnDesktop();
    clickRow (0, "Pads");
    clickRow (1, "A");
    // The rest of the test needs a working display connection, so it stops here without one.
    ASSERT_TRUE (input.isOpen());

    made.setVisible (false);
    made.show (true);
    MessageLoop::runFor (400);
    // After the fade, the focus goes to the column that holds the current preset A, not to the
    // first column.
    EXPECT_TRUE (column (1).getListBox().hasKeyboardFocus (true));

    struct Step
    {
        const char* key;
        float depth;
    };

    // Each arrow loads the preset it lands on: A to B gives 20, B to C gives 30, and back up to B
    // gives 20.
    for (const auto& step : { Step { "Down", 20.0f }, Step { "Down", 30.0f }, Step { "Up", 20.0f } })
    {
        SCOPED_TRACE (step.key);
        input.press (step.key);
        EXPECT_EQ (parameterValue ("Depth"), step.depth);
    }

    // Return in the list closes the browser and keeps what the arrows loaded.
    input.press ("Return");
    MessageLoop::runFor (400);
    EXPECT_FALSE (made.isVisible());
    EXPECT_EQ (parameterValue ("Depth"), 20.0f);
}

TEST_F (PresetBrowserKeysOnDesktop, SaveWindowKeepsTheFocusInItsFieldWhenItsButtonsAreClicked)
{
    auto& made = showOnDesktop();
    ASSERT_TRUE (input.isOpen());
    // Selecting the preset folder makes the save window write into it.
    made.setSelectedPath (folder.getFullPathName());
    press (saveButton);
    auto* saveWindow = commands().getSaveWindow();
    auto& name = saveWindow->getNameEditor();
    EXPECT_TRUE (name.hasKeyboardFocus (false)) << "the field takes the focus when the window opens";

    // The click goes through the display, so the button really takes the mouse. The field must
    // still hold the focus afterwards.
    clickOn (saveWindow->getButton ("RAND"));
    EXPECT_TRUE (name.hasKeyboardFocus (false));

    // End moves the caret past the suggested name, so "!" is appended and the saved name can be
    // checked by its suffix.
    input.press ("End");
    input.type ("!");
    const auto typed = name.getText();
    EXPECT_TRUE (typed.endsWith ("!")) << typed;

    input.press ("Return");
    EXPECT_TRUE (folder.getChildFile (typed + ".qfpreset").existsAsFile()) << typed;
    EXPECT_TRUE (made.isVisible());
    // After saving, the focus returns to the first column while the browser stays open.
    EXPECT_TRUE (column (0).getListBox().hasKeyboardFocus (true)) << "the list takes the keys back";
}

TEST_F (PresetBrowserKeysOnDesktop, DeleteWindowTakesReturnAndEscape)
{
    struct Case
    {
        const char* key;
        bool deletes;
    };

    // Escape must keep the file and Return must delete it; either way the window closes and the
    // browser stays.
    for (const auto& c : { Case { "Escape", false }, Case { "Return", true } })
    {
        SCOPED_TRACE (c.key);
        const auto lead = writePreset ("Lead.qfpreset", "Lead");
        auto& made = showOnDesktop();
        ASSERT_TRUE (input.isOpen());
        made.setSelectedPath (lead.getFullPathName());
        press (deleteButton);

        input.press (c.key);
        EXPECT_EQ (lead.existsAsFile(), ! c.deletes);
        EXPECT_EQ (commands().getOpenWindow(), nullptr);
        EXPECT_TRUE (made.isVisible());

        // Each case tears down both the browser and the window, so the next pass shows a new
        // browser on a new peer.
        browser.reset();
        window.removeFromDesktop();
    }
}
// The editor deletes the browser with whatever holds the focus; the members go one by one, and
// the focus a deleted list or field hands on must not reach the browser's focus handling
// (which reads the members already gone: an AddressSanitizer build reports that read).
TEST_F (PresetBrowserKeysOnDesktop, GoesWhateverHoldsTheFocus)
{
    struct Case
    {
        const char* what;
        std::function<juce::Component&(qf_PresetManager&, PresetBrowserCommands&)> focus;
    };

    const Case cases[] {
        { "a list",
          [] (qf_PresetManager& made, PresetBrowserCommands&) -> juce::Component& { return made.getColumn (0)->getListBox(); } },
        { "the save window's field",
          [] (qf_PresetManager& made, PresetBrowserCommands& strip) -> juce::Component&
          {
              // buttonClicked is called directly, which opens the window without a mouse event.
              made.buttonClicked (&made.getButton (saveButton));
              return strip.getSaveWindow()->getNameEditor();
          } },
        { "the delete window",
          [] (qf_PresetManager& made, PresetBrowserCommands& strip) -> juce::Component&
          {
              made.buttonClicked (&made.getButton (deleteButton));
              return *strip.getDeleteWindow();
          } },
    };

    const auto preset = writePreset ("Pads/A.qfpreset", "A");
    ASSERT_TRUE (input.isOpen());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& made = showOnDesktop();
        made.setSelectedPath (preset.getFullPathName());
        auto& focused = c.focus (made, commands());
        focused.grabKeyboardFocus();
        // Focus changes arrive as messages, so the loop runs before the focus is checked.
        MessageLoop::runFor (100);
        ASSERT_TRUE (focused.hasKeyboardFocus (false));

        browser.reset();
        // Right after the reset, nothing may be focused, which shows that no deleted part passed
        // the focus to another.
        EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), nullptr);
        // Running the loop again lets any deferred focus message arrive after the deletion, where
        // a sanitizer build would catch a stale read.
        MessageLoop::runFor (100);
        window.removeFromDesktop();
    }
}
} // namespace
