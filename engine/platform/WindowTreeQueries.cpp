#include "engine/platform/WindowTreeQueries.h"

// The framework declares its X11 window system only with the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
#include <xcb/xcb.h>

#include <dlfcn.h>

#include <cstdlib>
#endif

namespace qf::platform
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
using GetXcbConnection = xcb_connection_t* (*) (::Display*);

// libX11's own, used where the display's XCB connection cannot be had.
juce::X11Symbols::XQueryTree askXlib = nullptr;

GetXcbConnection findGetXcbConnection()
{
    // Part of every X11 installation, though not of libX11 itself; loaded once, never unloaded.
    static const auto function = []() -> GetXcbConnection
    {
        if (auto* library = dlopen ("libX11-xcb.so.1", RTLD_LAZY | RTLD_LOCAL))
            return reinterpret_cast<GetXcbConnection> (dlsym (library, "XGetXCBConnection"));

        return nullptr;
    }();

    return function;
}

// Message thread, inside the framework's X lock: stands in for XQueryTree. The request goes
// through the display's XCB connection with its reply checked, so an error comes back here
// instead of reaching the process's error handler; Xlib hands its buffered requests over first.
int queryTree (::Display* display, ::Window window, ::Window* root, ::Window* parent, ::Window** children,
               unsigned int* numChildren)
{
    const auto getConnection = findGetXcbConnection();
    auto* connection = getConnection != nullptr ? getConnection (display) : nullptr;

    if (connection == nullptr)
        return askXlib (display, window, root, parent, children, numChildren);

    xcb_generic_error_t* error = nullptr;
    auto* reply = xcb_query_tree_reply (connection, xcb_query_tree (connection, (xcb_window_t) window), &error);
    std::free (error);

    if (reply == nullptr)
        return 0;

    const auto count = xcb_query_tree_children_length (reply);
    ::Window* list = nullptr;

    // Callers free the list with XFree, which is free().
    if (count > 0 && (list = static_cast<::Window*> (std::malloc ((size_t) count * sizeof (::Window)))) != nullptr)
    {
        const auto* ids = xcb_query_tree_children (reply);

        for (int index = 0; index < count; ++index)
            list[index] = ids[index];
    }

    *root = reply->root;
    *parent = reply->parent;
    *children = list;
    *numChildren = list != nullptr ? (unsigned int) count : 0;
    std::free (reply);
    return 1;
}
} // namespace
#endif

void answerWindowTreeQueriesWithoutErrors()
{
#if JUCE_LINUX || JUCE_BSD
    if (juce::XWindowSystem::getInstance()->getDisplay() == nullptr)
        return;

    // The table is made again with the window system, after every editor has gone.
    auto* x11 = juce::X11Symbols::getInstance();

    if (x11->xQueryTree == &queryTree)
        return;

    askXlib = x11->xQueryTree;
    x11->xQueryTree = &queryTree;
#endif
}
} // namespace qf::platform
