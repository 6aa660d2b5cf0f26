#pragma once

#include <functional>
#include <string>

struct _XDisplay;

// The display's one pointer and keyboard, driven through XTest as a user's hands would: the
// X server delivers the events to whichever window it would deliver a person's to. Between
// two events the given loop runs, so the windows that get them can answer.
class DisplayInput final
{
public:
    using RunLoop = std::function<void (int milliseconds)>;

    explicit DisplayInput (RunLoop loopToRun);
    ~DisplayInput();

    DisplayInput (const DisplayInput&) = delete;
    DisplayInput& operator= (const DisplayInput&) = delete;

    // False when there is no X server to talk to.
    bool isOpen() const noexcept { return display != nullptr; }

    // A left click at a point of the screen.
    void click (int x, int y);

    // Moves the pointer to a point of the screen, no button pressed.
    void move (int x, int y);

    // Turns the wheel where the pointer is, by whole steps: away from the user when positive.
    void turnWheel (int steps);

    enum class Held
    {
        nothing,
        shift,
        control
    };

    // Presses and releases a key given by its keysym name ("BackSpace", "Left", "Return"),
    // with Shift or Ctrl held when asked.
    void press (const std::string& keysymName, Held held = Held::nothing);

    // Types printable ASCII text, Shift held for the characters that need it.
    void type (const std::string& text);

    // Runs the loop for a while without input.
    void wait (int milliseconds) { runLoop (milliseconds); }

    // After every later click the input focus goes to this window, as a host that keeps it on
    // its own window (or a window manager's click-to-focus) would put it; the pointer stays
    // where it is, so the X server still hands keys to the window under it.
    void returnFocusAfterClicksTo (unsigned long window) noexcept { focusAfterClicks = window; }

    // At every later button press, once the plug-in has taken the press, the input focus goes
    // to this window before the release, as both real hosts move it to their own window around
    // the plug-in's: the plug-in sees the focus leave while the button is down and come back
    // when it asks for it.
    void takeFocusOnPressTo (unsigned long window) noexcept { focusOnPress = window; }

private:
    void pressKeysym (unsigned long keysym, Held held);

    _XDisplay* display = nullptr;
    RunLoop runLoop;
    unsigned long focusAfterClicks = 0;
    unsigned long focusOnPress = 0;
};
