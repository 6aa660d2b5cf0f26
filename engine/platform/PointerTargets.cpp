#include "engine/platform/PointerTargets.h"

// The framework declares its X11 window system only with the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

namespace qf::platform
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// libX11's own, while ours stands in the framework's table of X functions.
juce::X11Symbols::XNextEvent takeFromQueue = nullptr;

// The window whose parent position was last made the framework's, and that position: while
// both hold, nothing needs asking the X server.
::Window windowPlaced = 0;
juce::Point<int> parentPositionPlaced;

bool isPointerEvent (const XEvent& event) noexcept
{
    switch (event.type)
    {
        case ButtonPress:
        case ButtonRelease:
        case MotionNotify:
        case EnterNotify: return true;
        default: return false;
    }
}

juce::ComponentPeer* findPeerOf (::Window window)
{
    for (auto index = juce::ComponentPeer::getNumPeers(); --index >= 0;)
        if (auto* peer = juce::ComponentPeer::getPeer (index); (::Window) peer->getNativeHandle() == window)
            return peer;

    return nullptr;
}

// When the framework places the window elsewhere than the X server does, its parent position
// belongs to another embedded window: it is read again from this one's parent.
void placeParentOf (juce::ComponentPeer& peer, ::Display* display)
{
    auto& windowSystem = *juce::XWindowSystem::getInstance();
    const auto window = (::Window) peer.getNativeHandle();

    if (window == windowPlaced && windowSystem.getPhysicalParentScreenPosition() == parentPositionPlaced)
        return;

    const auto* x11 = juce::X11Symbols::getInstance();
    ::Window root = 0, parent = 0, child = 0;
    ::Window* children = nullptr;
    unsigned int numChildren = 0;

    if (x11->xQueryTree (display, window, &root, &parent, &children, &numChildren) == 0)
        return;

    if (children != nullptr)
        x11->xFree (children);

    int x = 0, y = 0;

    if (parent != root && x11->xTranslateCoordinates (display, window, root, 0, 0, &x, &y, &child))
    {
        const auto believed = (peer.localToGlobal (juce::Point<float>()) * (float) peer.getPlatformScaleFactor()).roundToInt();

        if (believed != juce::Point<int> (x, y))
            windowSystem.getWindowBounds (window, parent);
    }

    windowPlaced = window;
    parentPositionPlaced = windowSystem.getPhysicalParentScreenPosition();
}

// The framework looks for the component under the pointer only in a window that no window
// nearer the front of its desktop covers by its reckoning.
void bringToFrontOfDesktop (juce::ComponentPeer& peer)
{
    auto& desktop = juce::Desktop::getInstance();
    auto& component = peer.getComponent();
    const auto numComponents = desktop.getNumComponents();

    if (numComponents == 0 || desktop.getComponent (numComponents - 1) == &component)
        return;

    // The framework would raise another window's modal one with it; that one blocks this
    // window's input anyway.
    if (auto* modal = juce::Component::getCurrentlyModalComponent();
        modal != nullptr && modal->getTopLevelComponent() != &component)
        return;

    peer.handleBroughtToFront();
}

// Message thread, inside the framework's X lock: stands in for XNextEvent, which the
// framework's loop calls right before it handles the event.
int takeAndPrepare (::Display* display, XEvent* event)
{
    const auto result = takeFromQueue (display, event);

    if (isPointerEvent (*event))
    {
        if (auto* peer = findPeerOf (event->xany.window))
        {
            placeParentOf (*peer, display);
            bringToFrontOfDesktop (*peer);
        }
    }

    return result;
}
} // namespace
#endif

void routePointerEventsToTheirWindows()
{
#if JUCE_LINUX || JUCE_BSD
    if (juce::XWindowSystem::getInstance()->getDisplay() == nullptr)
        return;

    // The table is made again with the window system, after every editor has gone.
    auto* x11 = juce::X11Symbols::getInstance();

    if (x11->xNextEvent == &takeAndPrepare)
        return;

    takeFromQueue = x11->xNextEvent;
    x11->xNextEvent = &takeAndPrepare;
#endif
}
} // namespace qf::platform
