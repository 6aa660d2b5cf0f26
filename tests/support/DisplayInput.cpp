/*
 * Fakes pointer, wheel and key input on the X display through the XTest extension, to drive a
 * plug-in's window as a user would. Every action flushes the connection and then lets runLoop run
 * for 40 ms, so the window receives and handles the event before the next one is sent. click can
 * also move the input focus to a given window, either right after the press or after the whole
 * click, when focusOnPress or focusAfterClicks is non-zero.
 */
#include "tests/support/DisplayInput.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>

namespace
{
// Long enough for a plug-in's loop, driven by the host's, to take the event.
constexpr int eventPauseMilliseconds = 40;
} // namespace

DisplayInput::DisplayInput (RunLoop loopToRun)
    : display (XOpenDisplay (nullptr))
    , runLoop (std::move (loopToRun))
{
}

DisplayInput::~DisplayInput()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

void DisplayInput::click (int x, int y)
{
    // Screen -1 means the current screen; the pointer moves first so that the press lands at the
    // point.
    XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
    XFlush (display);
    runLoop (eventPauseMilliseconds);

    // Button 1 is pressed and then released, each followed by its own pause.
    for (const auto down : { True, False })
    {
        XTestFakeButtonEvent (display, 1, down, CurrentTime);
        XFlush (display);
        runLoop (eventPauseMilliseconds);

        // After the plug-in took the press (and asked for the focus with it).
        if (down && focusOnPress != 0)
        {
            XSetInputFocus (display, focusOnPress, RevertToParent, CurrentTime);
            XFlush (display);
            runLoop (eventPauseMilliseconds);
        }
    }

    if (focusAfterClicks != 0)
    {
        XSetInputFocus (display, focusAfterClicks, RevertToParent, CurrentTime);
        XFlush (display);
        runLoop (eventPauseMilliseconds);
    }
}

void DisplayInput::move (int x, int y)
{
    XTestFakeMotionEvent (display, -1, x, y, CurrentTime);
    XFlush (display);
    runLoop (eventPauseMilliseconds);
}

void DisplayInput::turnWheel (int steps)
{
    // Buttons 4 and 5 are the wheel's two ways, as a wheel mouse sends them.
    const auto button = steps > 0 ? 4u : 5u;

    // Zero steps send nothing; each step is a full press and release, with one pause after it.
    for (auto step = 0; step < std::abs (steps); ++step)
    {
        for (const auto down : { True, False })
            XTestFakeButtonEvent (display, button, down, CurrentTime);

        XFlush (display);
        runLoop (eventPauseMilliseconds);
    }
}

// The name is a keysym name in the form XStringToKeysym accepts, such as "Return".
void DisplayInput::press (const std::string& keysymName, Held held) { pressKeysym (XStringToKeysym (keysymName.c_str()), held); }

void DisplayInput::type (const std::string& text)
{
    for (const auto character : text)
    {
        const auto byte = static_cast<unsigned char> (character);
        // For ASCII characters the keysym value equals the character code, so the byte itself
        // serves as the keysym.
        const auto keycode = XKeysymToKeycode (display, byte);
        // A character the key gives only with Shift: its unshifted keysym differs.
        const auto needsShift = XkbKeycodeToKeysym (display, keycode, 0, 0) != byte;
        // For example, 'A' shares its key with 'a', whose level-0 keysym differs, so Shift is
        // held; 'a' itself needs no modifier.
        pressKeysym (byte, needsShift ? Held::shift : Held::nothing);
    }
}

void DisplayInput::pressKeysym (unsigned long keysym, Held held)
{
    // Holding nothing gives 0, which skips both modifier events below.
    const unsigned int modifier =
        held == Held::nothing ? 0u : XKeysymToKeycode (display, held == Held::shift ? XK_Shift_L : XK_Control_L);
    const auto keycode = XKeysymToKeycode (display, keysym);

    // The modifier goes down before the key and comes up after it, so the key is read with Shift
    // or Control held.
    if (modifier != 0)
        XTestFakeKeyEvent (display, modifier, True, CurrentTime);

    XTestFakeKeyEvent (display, keycode, True, CurrentTime);
    XTestFakeKeyEvent (display, keycode, False, CurrentTime);

    if (modifier != 0)
        XTestFakeKeyEvent (display, modifier, False, CurrentTime);

    XFlush (display);
    runLoop (eventPauseMilliseconds);
}
