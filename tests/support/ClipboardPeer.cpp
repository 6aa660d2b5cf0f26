/*
 * Drives the X CLIPBOARD selection from outside the code under test, as another client on the
 * display would. A request uses the peer's own connection and 1x1 window: XConvertSelection asks
 * the owner to write a target into a property on that window, nextEvent waits a bounded time for
 * the SelectionNotify, and then the property is read and deleted. copyText starts a thread with a
 * second connection that takes ownership and answers SelectionRequests until the destructor wakes
 * it through a pipe. countThreadsNamed and countOpenSockets read this process's threads and
 * descriptors from /proc.
 */
#include "tests/support/ClipboardPeer.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace
{
using Clock = std::chrono::steady_clock;

// Waits for an event of the window for at most until the deadline; false when none came.
bool nextEvent (Display* display, Window window, int type, XEvent& event, Clock::time_point deadline)
{
    for (;;)
    {
        if (XCheckTypedWindowEvent (display, window, type, &event))
            return true;

        // The time left is rounded down to whole milliseconds, so less than 1 ms left counts as
        // expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (deadline - Clock::now()).count();

        if (left <= 0)
            return false;

        pollfd descriptor { ConnectionNumber (display), POLLIN, 0 };
        // Each wait lasts at most 50 ms and never goes past the deadline, and the queue is checked
        // again after every wait.
        poll (&descriptor, 1, static_cast<int> (std::min<long long> (left, 50)));
    }
}

Window makeWindow (Display* display) { return XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0); }

// Answers one request for the served text or its targets.
void answer (Display* display, const XSelectionRequestEvent& request, const std::string& text)
{
    const auto utf8 = XInternAtom (display, "UTF8_STRING", False);
    const auto targets = XInternAtom (display, "TARGETS", False);
    XSelectionEvent reply {};
    reply.type = SelectionNotify;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = request.property;

    // The TARGETS reply lists the three targets served, as 32-bit atoms.
    if (request.target == targets)
    {
        const Atom served[] { targets, utf8, XA_STRING };
        XChangeProperty (display, request.requestor, request.property, XA_ATOM, 32, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (served), 3);
    }
    else if (request.target == utf8 || request.target == XA_STRING)
    {
        XChangeProperty (display, request.requestor, request.property, request.target, 8, PropModeReplace,
                         reinterpret_cast<const unsigned char*> (text.data()), static_cast<int> (text.size()));
    }
    else
    {
        // Any other target is refused with a None property, which the requester reads as no
        // answer.
        reply.property = None;
    }

    XSendEvent (display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*> (&reply));
    XFlush (display);
}
} // namespace

ClipboardPeer::ClipboardPeer()
    : display (XOpenDisplay (nullptr))
{
    // Without a display no window is made, window stays 0 and isOpen reports false.
    if (display != nullptr)
        window = makeWindow (display);
}

ClipboardPeer::~ClipboardPeer()
{
    // This runs only if copyText started a server. The flag is set before the byte is written, so
    // that serve, woken from poll by the pipe, sees the flag and leaves its loop.
    if (server.joinable())
    {
        stopServing = true;
        [[maybe_unused]] const auto written = write (stopPipe[1], "x", 1);
        server.join();
        close (stopPipe[0]);
        close (stopPipe[1]);
    }

    if (display != nullptr)
        XCloseDisplay (display);
}

std::optional<std::vector<unsigned char>> ClipboardPeer::request (const char* target, int timeoutMilliseconds,
                                                                  unsigned long& type)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds (timeoutMilliseconds);
    const auto property = XInternAtom (display, "VEXMOOR_TEST_PEER", False);
    XConvertSelection (display, XInternAtom (display, "CLIPBOARD", False), XInternAtom (display, target, False), property, window,
                       CurrentTime);
    XFlush (display);
    XEvent event {};

    if (! nextEvent (display, window, SelectionNotify, event, deadline) || event.xselection.property == None)
        return std::nullopt;

    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;

    // The length is counted in 32-bit units, so up to 4 MiB is read. Passing True deletes the
    // property once it is read, so the next request starts from an empty property.
    if (XGetWindowProperty (display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count, &remaining,
                            &data) != Success)
        return std::nullopt;

    // Xlib returns format-32 data as C longs, so each item takes sizeof(long) bytes; three atoms,
    // for example, are 24 bytes on a 64-bit system. Formats 8 and 16 take 1 and 2 bytes per item.
    const auto itemBytes = format == 32 ? sizeof (long) : static_cast<size_t> (format / 8);
    std::vector<unsigned char> bytes (data, data + count * itemBytes);
    XFree (data);
    return bytes;
}

std::optional<std::vector<std::string>> ClipboardPeer::requestTargets (int timeoutMilliseconds)
{
    unsigned long type = None;
    const auto bytes = request ("TARGETS", timeoutMilliseconds, type);

    // Targets are decoded only when the reply is typed ATOM.
    if (! bytes.has_value() || type != XA_ATOM)
        return std::nullopt;

    std::vector<std::string> names;

    // Each step copies one long's bytes into an Atom and asks the server for its name; a name that
    // cannot be had becomes an empty string.
    for (size_t i = 0; i + sizeof (long) <= bytes->size(); i += sizeof (long))
    {
        Atom atom = None;
        std::copy_n (bytes->data() + i, sizeof (long), reinterpret_cast<unsigned char*> (&atom));
        auto* name = XGetAtomName (display, atom);
        names.emplace_back (name != nullptr ? name : "");
        XFree (name);
    }

    return names;
}

std::optional<std::string> ClipboardPeer::requestText (const char* target, int timeoutMilliseconds)
{
    unsigned long type = None;
    const auto bytes = request (target, timeoutMilliseconds, type);

    if (! bytes.has_value())
        return std::nullopt;

    return std::string (bytes->begin(), bytes->end());
}

unsigned long ClipboardPeer::getClipboardOwner() const
{
    return XGetSelectionOwner (display, XInternAtom (display, "CLIPBOARD", False));
}

bool ClipboardPeer::windowExists (unsigned long windowToFind) const
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count);
    // Only the root's direct children are searched, so a window nested under another window is
    // reported as missing.
    const auto found = std::find (children, children + count, windowToFind) != children + count;
    XFree (children);
    return found;
}

void ClipboardPeer::copyText (const std::string& text)
{
    // A second call while already serving, or a failing pipe, does nothing.
    if (server.joinable() || pipe (stopPipe) != 0)
        return;

    server = std::thread ([this, text] { serve (text); });

    // Spins until serve has made its window the owner and synced, so the caller sees the new owner
    // as soon as copyText returns.
    while (! serverReady)
        std::this_thread::yield();
}

void ClipboardPeer::serve (const std::string& text)
{
    // A connection of its own keeps SelectionRequest events off the peer's connection, where
    // request waits for its replies.
    auto* own = XOpenDisplay (nullptr);
    const auto ownWindow = makeWindow (own);
    XSetSelectionOwner (own, XInternAtom (own, "CLIPBOARD", False), ownWindow, CurrentTime);
    // XSync makes sure the server has handled the ownership change before serverReady is raised.
    XSync (own, False);
    serverReady = true;

    while (! stopServing)
    {
        // Drains every queued event first, since the poll below only wakes for new bytes on the
        // socket.
        while (XPending (own) > 0)
        {
            XEvent event {};
            XNextEvent (own, &event);

            if (event.type == SelectionRequest)
                answer (own, event.xselectionrequest, text);
        }

        pollfd descriptors[] { { ConnectionNumber (own), POLLIN, 0 }, { stopPipe[0], POLLIN, 0 } };
        // Blocks with no timeout until the X socket or the stop pipe can be read.
        poll (descriptors, 2, -1);
    }

    XCloseDisplay (own);
}

int countThreadsNamed (const std::string& name)
{
    int count = 0;

    // Each entry is one thread, and its comm file holds the name the kernel keeps, which Linux
    // cuts to 15 characters.
    for (const auto& task : std::filesystem::directory_iterator ("/proc/self/task"))
    {
        std::ifstream comm (task.path() / "comm");
        std::string taskName;
        std::getline (comm, taskName);
        count += taskName == name ? 1 : 0;
    }

    return count;
}

int countOpenSockets()
{
    int count = 0;

    for (const auto& descriptor : std::filesystem::directory_iterator ("/proc/self/fd"))
    {
        std::error_code error;
        const auto target = std::filesystem::read_symlink (descriptor.path(), error);
        // A socket descriptor reads back as a link beginning "socket:". An entry that cannot be
        // read, such as one closed during the listing, is not counted.
        count += ! error && target.string().rfind ("socket:", 0) == 0 ? 1 : 0;
    }

    return count;
}
