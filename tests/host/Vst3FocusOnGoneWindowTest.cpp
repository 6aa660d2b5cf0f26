#include "tests/host/Vst3ViewTest.h"

// After the test framework, whose names the X headers' macros would break.
#include <X11/Xlib.h>

#include <chrono>
#include <string>
#include <thread>

// A host hands the built Vexmoor.vst3's view the keyboard focus through XEmbed, as a GTK
// socket does, while the focus is on a window of another client that is being destroyed: the
// window manager's frame of a host window that is closing (Ardour under openbox, an editor
// opened and closed at once). The framework asks which window has the focus and walks up
// from it, one request per window; one gone on the way must not be an X error, which GTK's
// handler turns into the end of the host. The focus is the display's, so this runs alone.
namespace
{
using namespace std::chrono_literals;

// Deep enough that the walk up takes several milliseconds, so that the window goes under it.
constexpr int depth = 1500;

// XEmbed's message and its FOCUS_IN with the first widget, as a GTK socket sends them.
constexpr long focusIn = 4;
constexpr long focusFirst = 1;

// Another client's windows nested in one another, the focus on the innermost: what the
// window manager holds around a host's window, deeper.
class ForeignFocusChain
{
public:
    ForeignFocusChain()
        : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;

        auto parent = top = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);

        for (int level = 1; level < depth; ++level)
        {
            parent = XCreateSimpleWindow (display, parent, 0, 0, 1, 1, 0, 0, 0);
            XMapWindow (display, parent);
        }

        XMapWindow (display, top);
        XSync (display, False);
        XSetInputFocus (display, parent, RevertToPointerRoot, CurrentTime);
        XSync (display, False);
    }

    ~ForeignFocusChain()
    {
        if (display == nullptr)
            return;

        if (top != 0)
            XDestroyWindow (display, top);

        XCloseDisplay (display);
    }

    ForeignFocusChain (const ForeignFocusChain&) = delete;
    ForeignFocusChain& operator= (const ForeignFocusChain&) = delete;

    bool isOpen() const noexcept { return top != 0; }

    // What the host's socket sends the window embedded in it.
    void sendFocusTo (unsigned long hostWindow)
    {
        ::Window root = 0, parent = 0, *children = nullptr;
        unsigned int numChildren = 0;
        ASSERT_NE (XQueryTree (display, hostWindow, &root, &parent, &children, &numChildren), 0);
        ASSERT_GE (numChildren, 1u);
        const auto embedded = children[0];
        XFree (children);

        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = embedded;
        event.xclient.message_type = XInternAtom (display, "_XEMBED", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = focusIn;
        event.xclient.data.l[2] = focusFirst;
        XSendEvent (display, embedded, False, NoEventMask, &event);
        XSync (display, False);
    }

    // Destroys the chain after a while, from a thread of its own, as the window manager does in
    // its own process. The connection is left to that thread until it is joined.
    std::thread destroyAfter (std::chrono::milliseconds delay)
    {
        return std::thread (
            [this, delay]
            {
                std::this_thread::sleep_for (delay);
                XDestroyWindow (display, top);
                XSync (display, False);
                top = 0;
            });
    }

private:
    Display* display = nullptr;
    ::Window top = 0;
};

using Vst3FocusOnGoneWindow = Vst3ViewTest;

TEST_F (Vst3FocusOnGoneWindow, FocusHandedWhileTheFocusedWindowGoesIsNoXError)
{
    auto* view = open (RecordingPlugFrame::Answer::follow);
    ASSERT_NE (view, nullptr);
    const auto errorsBefore = X11ParentWindow::getErrorCount();

    for (const auto delay : { 1ms, 3ms, 8ms })
    {
        SCOPED_TRACE ("destroyed after " + std::to_string (delay.count()) + " ms");
        ForeignFocusChain chain;
        ASSERT_TRUE (chain.isOpen());
        chain.sendFocusTo (parent.getClapWindow().x11);
        auto destroyer = chain.destroyAfter (delay);
        frame->pump (150ms);
        destroyer.join();
    }

    frame->pump (100ms);
    EXPECT_EQ (X11ParentWindow::getErrorCount(), errorsBefore);
}
} // namespace
