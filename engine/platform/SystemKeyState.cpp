#include "engine/platform/KeyState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
#include <X11/Xlib.h>
#include <X11/keysym.h>
#elif JUCE_WINDOWS
#include <windows.h>
#endif

namespace qf::platform
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
// Reads the whole keyboard map of the display over a connection of its own, so the
// answer does not depend on which window, if any, has the keyboard focus.
class X11KeyState final : public KeyState
{
public:
    X11KeyState()
        : display (XOpenDisplay (nullptr))
    {
    }

    ~X11KeyState() override
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    // Message thread (the game's timer).
    bool isArrowKeyDown (ArrowKey key) override
    {
        if (display == nullptr)
            return false;

        const auto keycode = XKeysymToKeycode (display, keysymFor (key));

        if (keycode == 0)
            return false;

        char keymap[32] {};
        XQueryKeymap (display, keymap);
        return (keymap[keycode >> 3] & (1 << (keycode & 7))) != 0;
    }

private:
    static KeySym keysymFor (ArrowKey key)
    {
        switch (key)
        {
            case ArrowKey::up: return XK_Up;
            case ArrowKey::down: return XK_Down;
            case ArrowKey::left: return XK_Left;
            case ArrowKey::right: return XK_Right;
        }

        return NoSymbol;
    }

    Display* const display;

    JUCE_DECLARE_NON_COPYABLE (X11KeyState)
};

using SystemKeyState = X11KeyState;
#elif JUCE_WINDOWS
class WindowsKeyState final : public KeyState
{
public:
    // Message thread (the game's timer).
    bool isArrowKeyDown (ArrowKey key) override { return (GetAsyncKeyState (virtualKeyFor (key)) & 0x8000) != 0; }

private:
    static int virtualKeyFor (ArrowKey key)
    {
        switch (key)
        {
            case ArrowKey::up: return VK_UP;
            case ArrowKey::down: return VK_DOWN;
            case ArrowKey::left: return VK_LEFT;
            case ArrowKey::right: return VK_RIGHT;
        }

        return 0;
    }
};

using SystemKeyState = WindowsKeyState;
#else
// Elsewhere the framework's view of the keyboard is the best there is.
class FrameworkKeyState final : public KeyState
{
public:
    // Message thread (the game's timer).
    bool isArrowKeyDown (ArrowKey key) override { return juce::KeyPress::isKeyCurrentlyDown (keyCodeFor (key)); }

private:
    static int keyCodeFor (ArrowKey key)
    {
        switch (key)
        {
            case ArrowKey::up: return juce::KeyPress::upKey;
            case ArrowKey::down: return juce::KeyPress::downKey;
            case ArrowKey::left: return juce::KeyPress::leftKey;
            case ArrowKey::right: return juce::KeyPress::rightKey;
        }

        return 0;
    }
};

using SystemKeyState = FrameworkKeyState;
#endif
} // namespace

std::unique_ptr<KeyState> createSystemKeyState() { return std::make_unique<SystemKeyState>(); }
} // namespace qf::platform
