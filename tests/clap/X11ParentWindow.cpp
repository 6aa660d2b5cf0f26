/*
 * Opens its own X connection and creates a mapped black top-level window for a plug-in editor to
 * embed into, then answers questions about the windows placed inside it. Each query syncs the
 * connection first, so the server has handled earlier requests, and lists children with
 * XQueryTree. readImage grabs the on-screen part of the window and converts each pixel value to
 * RGB through PixelColours; saveImage writes the result as PPM. Errors from every connection in
 * the process go to one counter.
 */
#include "tests/clap/X11ParentWindow.h"

#include <X11/Xlib.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <thread>

namespace
{
// Process-wide, because XSetErrorHandler replaces the handler for every connection.
std::atomic<int> errorCount { 0 };

// A server without a window manager answers the framework's questions about window-manager
// properties with BadAtom; those say nothing about the plug-in's windows.
int countError (Display*, XErrorEvent* error)
{
    if (error->error_code != BadAtom)
        ++errorCount;

    // Returning normally lets Xlib carry on instead of ending the process.
    return 0;
}
} // namespace

X11ParentWindow::X11ParentWindow (uint32_t width, uint32_t height)
{
    XSetErrorHandler (countError);

    // A server busy with other test processes may refuse a connection for a moment.
    for (int attempt = 0; attempt < 50 && display == nullptr && std::getenv ("DISPLAY") != nullptr; ++attempt)
    {
        // Up to 50 tries 100 ms apart, about five seconds in all; there are no tries when DISPLAY
        // is unset.
        display = XOpenDisplay (nullptr);

        if (display == nullptr)
            std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }

    // Without a connection no window is made, and isOpen reports false.
    if (display == nullptr)
        return;

    const auto screen = DefaultScreen (display);
    window = XCreateSimpleWindow (display, RootWindow (display, screen), 0, 0, width, height, 0, BlackPixel (display, screen),
                                  BlackPixel (display, screen));
    XMapWindow (display, window);
    // Syncs so that the window exists on the server before its id reaches a plug-in.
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

void X11ParentWindow::moveTo (int x, int y)
{
    XMoveWindow (display, window, x, y);
    XSync (display, False);
}

int X11ParentWindow::countChildWindows() const
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XSync (display, False);

    // Gives -1 when the server cannot list the children, and 0 when nothing is embedded.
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

    // Only the first child XQueryTree lists, the bottom of the stacking order, is measured; no
    // children gives no size.
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0 || count == 0)
        return std::nullopt;

    XWindowAttributes attributes {};
    const auto status = XGetWindowAttributes (display, children[0], &attributes);
    XFree (children);

    if (status == 0)
        return std::nullopt;

    return Size { static_cast<uint32_t> (attributes.width), static_cast<uint32_t> (attributes.height) };
}

void X11ParentWindow::resizeFirstChild (uint32_t width, uint32_t height)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XSync (display, False);

    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0 || count == 0)
        return;

    XResizeWindow (display, children[0], width, height);
    XFree (children);
    XSync (display, False);
}

int X11ParentWindow::getErrorCount() noexcept { return errorCount.load(); }

namespace
{
// The colour of a pixel value on the window's visual: from its masks on a true-colour
// visual, from the colour map on any other (as the 8-bit default of xvfb-run).
struct PixelColours
{
    PixelColours (Display* displayIn, const XWindowAttributes& attributes)
        : display (displayIn)
        , visual (*attributes.visual)
        , colourMap (attributes.colormap)
    {
    }

    // On a true-colour visual each channel comes from the pixel's bits. Otherwise the colour map
    // is asked once per pixel value and the answer is cached, because each XQueryColor is a round
    // trip to the server.
    std::array<unsigned char, 3> operator() (unsigned long pixel)
    {
        if (visual.c_class == TrueColor)
            return { channel (pixel, visual.red_mask), channel (pixel, visual.green_mask), channel (pixel, visual.blue_mask) };

        if (const auto known = mapped.find (pixel); known != mapped.end())
            return known->second;

        XColor colour {};
        colour.pixel = pixel;
        XQueryColor (display, colourMap, &colour);
        // XColor channels are 16-bit; only the high byte is kept.
        const std::array<unsigned char, 3> rgb { static_cast<unsigned char> (colour.red >> 8),
                                                 static_cast<unsigned char> (colour.green >> 8),
                                                 static_cast<unsigned char> (colour.blue >> 8) };
        return mapped[pixel] = rgb;
    }

    static unsigned char channel (unsigned long pixel, unsigned long mask)
    {
        auto shift = 0;

        // Shifts the mask down to its lowest set bit, then scales the channel bits to 0 to 255.
        // For example, mask 0xF800 becomes 0x1F after a shift of 11, and pixel 0xF800 gives 31 *
        // 255 / 31 = 255. A zero mask gives 0.
        while (mask != 0 && (mask & 1) == 0)
        {
            mask >>= 1;
            ++shift;
        }

        return mask == 0 ? 0 : static_cast<unsigned char> ((((pixel >> shift) & mask) * 255) / mask);
    }

    Display* display;
    const Visual& visual;
    Colormap colourMap;
    std::map<unsigned long, std::array<unsigned char, 3>> mapped;
};
} // namespace

// Only the part of the window on the screen can be read.
std::optional<X11ParentWindow::Picture> X11ParentWindow::readImage() const
{
    XWindowAttributes attributes {}, rootAttributes {};
    XSync (display, False);

    if (XGetWindowAttributes (display, window, &attributes) == 0 ||
        XGetWindowAttributes (display, attributes.root, &rootAttributes) == 0)
        return std::nullopt;

    Picture picture;
    // Clips to the root window. A 400-pixel-wide window at x 1800 on a 1920-pixel screen yields
    // 120 columns; a window entirely past the right or bottom edge gives no picture.
    picture.width = std::min (attributes.width, rootAttributes.width - attributes.x);
    picture.height = std::min (attributes.height, rootAttributes.height - attributes.y);

    if (picture.width <= 0 || picture.height <= 0)
        return std::nullopt;

    auto* image = XGetImage (display, window, 0, 0, static_cast<unsigned int> (picture.width),
                             static_cast<unsigned int> (picture.height), AllPlanes, ZPixmap);

    if (image == nullptr)
        return std::nullopt;

    PixelColours colours (display, attributes);
    picture.pixels.reserve ((size_t) (picture.width * picture.height));

    // Pixels are stored row by row, matching Picture::at's y * width + x.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.pixels.push_back (colours (XGetPixel (image, x, y)));

    XDestroyImage (image);
    return picture;
}

bool X11ParentWindow::saveImage (const std::string& path) const
{
    const auto picture = readImage();

    if (! picture.has_value())
        return false;

    std::ofstream file (path, std::ios::binary);
    // A binary PPM header (magic, size, maximum value 255) is followed by three bytes per pixel in
    // the same row order.
    file << "P6\n" << picture->width << ' ' << picture->height << "\n255\n";

    for (const auto& pixel : picture->pixels)
        file.write (reinterpret_cast<const char*> (pixel.data()), 3);

    // Reports whether opening the file and every write succeeded.
    return file.good();
}
