#include "tests/clap/X11ParentWindow.h"

#include <X11/Xlib.h>

#include <atomic>

namespace
{
std::atomic<int> errorCount { 0 };

// A server without a window manager answers the framework's questions about window-manager
// properties with BadAtom; those say nothing about the plug-in's windows.
int countError (Display*, XErrorEvent* error)
{
    if (error->error_code != BadAtom)
        ++errorCount;

    return 0;
}
} // namespace

X11ParentWindow::X11ParentWindow (uint32_t width, uint32_t height)
{
    XSetErrorHandler (countError);
    display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return;

    const auto screen = DefaultScreen (display);
    window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, width, height, 0, BlackPixel (display, screen),
                                  BlackPixel (display, screen));
    XMapWindow (display, window);
    XSync (display, False);
}

X11ParentWindow::~X11ParentWindow()
{
    if (display == nullptr)
        return;

    if (window != 0)
        XDestroyWindow (display, window);

    XCloseDisplay (display);
}

clap_window_t X11ParentWindow::getClapWindow() const noexcept
{
    clap_window_t clapWindow {};
    clapWindow.api = CLAP_WINDOW_API_X11;
    clapWindow.x11 = window;
    return clapWindow;
}

void X11ParentWindow::resize (uint32_t width, uint32_t height)
{
    XResizeWindow (display, window, width, height);
    XSync (display, False);
}

int X11ParentWindow::countChildWindows() const
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XSync (display, False);

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return -1;

    if (children != nullptr)
        XFree (children);

    return static_cast<int> (count);
}

std::optional<X11ParentWindow::Size> X11ParentWindow::getFirstChildSize() const
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XSync (display, False);

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0 || count == 0)
        return std::nullopt;

    XWindowAttributes attributes {};
    const auto status = XGetWindowAttributes (display, children[0], &attributes);
    XFree (children);

    if (status == 0)
        return std::nullopt;

    return Size { static_cast<uint32_t> (attributes.width), static_cast<uint32_t> (attributes.height) };
}

int X11ParentWindow::getErrorCount() noexcept { return errorCount.load(); }
