#pragma once

#include <clap/ext/gui.h>

#include <cstdint>
#include <array>
#include <optional>
#include <string>
#include <vector>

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

    // Resizes the first window the plug-in put into this one, as a host's socket that manages
    // its embedded window does, without telling the plug-in otherwise.
    void resizeFirstChild (uint32_t width, uint32_t height);

    // The errors the process's connections got so far, other than BadAtom.
    static int getErrorCount() noexcept;

    // What the X server shows in this window, embedded windows included: rows of RGB pixels,
    // only the part on the screen.
    struct Picture
    {
        int width = 0, height = 0;
        std::vector<std::array<unsigned char, 3>> pixels;

        const std::array<unsigned char, 3>& at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }
    };

    std::optional<Picture> readImage() const;

    // The same as a binary PPM.
    bool saveImage (const std::string& path) const;

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;
};
