/*
 * Checks that the platform's system key state reports arrow keys held anywhere on the X display,
 * not only keys sent to a focused window. A small helper opens its own X connection and fakes
 * presses through the XTest extension. The first test presses each arrow in turn and expects
 * exactly that arrow to read as down. The second expects the game to move its player on a timer
 * tick while it lacks the keyboard focus. Both tests skip when no display opens.
 */
#include "editor/SharedInterface.h"
#include "editor/game/KrellixGame.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "engine/platform/KeyState.h"
#include "tests/support/RecordingLinkOpener.h"

#include <gtest/gtest.h>

#include <memory>

// After the test framework, whose names Xlib's macros would clash with.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace
{
using qf::platform::ArrowKey;

// Presses and releases keys on the X display as another application's keyboard would.
class KeyboardOnDisplay
{
public:
    KeyboardOnDisplay()
        : display (XOpenDisplay (nullptr))
    {
    }

    ~KeyboardOnDisplay()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    bool isOpen() const { return display != nullptr; }

    void set (KeySym keysym, bool down)
    {
        XTestFakeKeyEvent (display, XKeysymToKeycode (display, keysym), down ? True : False, CurrentTime);
        // XSync waits until the server has handled the fake event, so a read right after this call
        // already sees the new key state.
        XSync (display, False);
    }

private:
    Display* const display;
};

TEST (SystemKeyStateTest, ReadsArrowKeysHeldAnywhereOnTheDisplay)
{
    KeyboardOnDisplay keyboard;

    if (! keyboard.isOpen())
        GTEST_SKIP() << "no X display";

    const auto keys = qf::platform::createSystemKeyState();

    struct Case
    {
        KeySym keysym;
        ArrowKey key;
    };

    for (const auto& c : { Case { XK_Up, ArrowKey::up }, Case { XK_Down, ArrowKey::down }, Case { XK_Left, ArrowKey::left },
                           Case { XK_Right, ArrowKey::right } })
    {
        SCOPED_TRACE ((int) c.key);
        // Reading up before the press also confirms that the previous round's release took effect.
        EXPECT_FALSE (keys->isArrowKeyDown (c.key));

        keyboard.set (c.keysym, true);

        // Holding one arrow must not make any other arrow read as down.
        for (const auto other : { ArrowKey::up, ArrowKey::down, ArrowKey::left, ArrowKey::right })
            EXPECT_EQ (keys->isArrowKeyDown (other), other == c.key);

        keyboard.set (c.keysym, false);
        EXPECT_FALSE (keys->isArrowKeyDown (c.key));
    }
}

TEST (SystemKeyStateTest, ArrowKeysMoveThePlayerWithoutTheKeyboardFocus)
{
    KeyboardOnDisplay keyboard;

    if (! keyboard.isOpen())
        GTEST_SKIP() << "no X display";

    VexmoorAudioProcessor processor;
    SharedInterface shared { processor, processor.parameters };
    RecordingLinkOpener links;
    KrellixGame game (shared, links);
    // Without the focus the game gets no key events, so any movement must come from the system key
    // state.
    ASSERT_FALSE (game.hasKeyboardFocus (true));

    auto& rules = game.getRules();
    rules.startNewGame (0);
    rules.robots.clear();

    // One tick with Right held and one after the release; the expected position and facing are the
    // rules' values after exactly these two ticks.
    keyboard.set (XK_Right, true);
    game.timerCallback();
    keyboard.set (XK_Right, false);
    game.timerCallback();

    EXPECT_EQ (rules.playerX, 125.0f);
    EXPECT_EQ (rules.facing, 0);
}
} // namespace
