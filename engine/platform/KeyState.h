#pragma once

#include <memory>

namespace qf::platform
{
enum class ArrowKey
{
    up,
    down,
    left,
    right
};

// Whether a key is held down right now anywhere on the desktop, whichever window has the
// keyboard focus. Polled; no events.
class KeyState
{
public:
    virtual ~KeyState() = default;

    virtual bool isArrowKeyDown (ArrowKey key) = 0;
};

// The system's key state: the keyboard map of the X display on Linux, the asynchronous
// key state on Windows. Reports every key as up when the system cannot tell.
std::unique_ptr<KeyState> createSystemKeyState();
} // namespace qf::platform
