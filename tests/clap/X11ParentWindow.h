#pragma once

#include <clap/ext/gui.h>

#include <cstdint>
#include <optional>
#include <string>

struct _XDisplay;

// A host's window on the X server that a plug-in's editor embeds into, on a connection of
// the host's own. Construction installs an X error handler that counts and goes on, as real
// hosts do: without one, Xlib ends the process on the first error of a bare server.
class X11ParentWindow final
{
public:
    struct Size
    {
        uint32_t width, height;
    };

    X11ParentWindow (uint32_t width, uint32_t height);
    ~X11ParentWindow();

    X11ParentWindow (const X11ParentWindow&) = delete;
    X11ParentWindow& operator= (const X11ParentWindow&) = delete;

    // False when there is no X server to talk to.
    bool isOpen() const noexcept { return window != 0; }

    clap_window_t getClapWindow() const noexcept;
    void resize (uint32_t width, uint32_t height);

    // Places the window's top left corner at a point of the screen.
    void moveTo (int x, int y);

    // The windows the plug-in put into this one, and the size of the first, as the X server
    // has them now.
    int countChildWindows() const;
    std::optional<Size> getFirstChildSize() const;

    // The errors the process's connections got so far, other than BadAtom.
    static int getErrorCount() noexcept;

    // What the X server shows in this window, embedded windows included, as a binary PPM.
    bool saveImage (const std::string& path) const;

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};
