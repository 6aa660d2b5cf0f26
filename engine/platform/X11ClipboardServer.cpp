/*
 * Serves one text as the CLIPBOARD selection from a thread with its own XCB connection. The
 * constructor converts the text to UTF-8 and Latin-1 once and starts run, which drains queued
 * events into a SelectionSession and then polls the connection and an eventfd. The session makes a
 * hidden input-only window, learns a server time from a zero-length property append, claims the
 * selection at that time and answers each SelectionRequest. The destructor signals the eventfd,
 * joins the thread and closes the descriptor.
 */
#include "engine/platform/X11ClipboardServer.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace qf::platform
{
namespace
{
// XCB hands replies and events to the caller to release with free(); this pointer does that on
// every return path.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype (&std::free)>;

template <typename Reply>
ReplyPointer<Reply> own (Reply* reply)
{
    return ReplyPointer<Reply> (reply, &std::free);
}

std::string toLatin1 (const juce::String& text)
{
    std::string bytes;
    bytes.reserve (static_cast<size_t> (text.length()));

    // Code points above 255 have no Latin-1 byte and become '?'; "é€" gives 0xE9 then '?'.
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
        bytes.push_back (*p < 256 ? static_cast<char> (*p) : '?');

    return bytes;
}

// One connection's selection: XCB reports errors as events and has no process-wide error
// handler, so a requestor whose window is gone costs nothing but an ignored error event.
class SelectionSession final
{
public:
    SelectionSession (xcb_connection_t& connectionToUse, int screenNumber, const std::string& utf8Text,
                      const std::string& latin1Text)
        : connection (connectionToUse)
        , utf8 (utf8Text)
        , latin1 (latin1Text)
    {
        // Each intern is a round trip; a failed one leaves XCB_NONE, and a missing CLIPBOARD atom
        // makes isReady false.
        clipboard = intern ("CLIPBOARD");
        targets = intern ("TARGETS");
        timestamp = intern ("TIMESTAMP");
        utf8String = intern ("UTF8_STRING");
        compoundText = intern ("TEXT");
        timeProperty = intern ("_VEXMOOR_CLIPBOARD_TIME");

        const auto* root = rootOf (screenNumber);

        // Without the screen no window is made, window stays XCB_NONE and the session is not
        // ready.
        if (root == nullptr)
            return;

        // Appending nothing to a property of its own window brings a PropertyNotify with the
        // server's time, which the selection is then taken at (never CurrentTime).
        window = xcb_generate_id (&connection);
        const uint32_t eventMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window (&connection, XCB_COPY_FROM_PARENT, window, root->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                           root->root_visual, XCB_CW_EVENT_MASK, &eventMask);
        xcb_change_property (&connection, XCB_PROP_MODE_APPEND, window, timeProperty, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush (&connection);
    }

    bool isReady() const noexcept { return window != XCB_NONE && clipboard != XCB_NONE; }

    // Handles one event; false once the selection is lost or cannot be had.
    bool handle (const xcb_generic_event_t& event)
    {
        // The high bit marks events sent by another client, so it is masked off before the type is
        // compared.
        switch (event.response_type & 0x7f)
        {
            case XCB_PROPERTY_NOTIFY: return takeSelection (reinterpret_cast<const xcb_property_notify_event_t&> (event));
            case XCB_SELECTION_REQUEST: answer (reinterpret_cast<const xcb_selection_request_event_t&> (event)); return true;
            // Losing CLIPBOARD ends the session; losing any other selection does not.
            case XCB_SELECTION_CLEAR: return reinterpret_cast<const xcb_selection_clear_event_t&> (event).selection != clipboard;
            default: return true; // errors (a requestor's window gone) and anything else
        }
    }

private:
    xcb_atom_t intern (const char* name) const
    {
        const auto cookie = xcb_intern_atom (&connection, 0, static_cast<uint16_t> (std::strlen (name)), name);
        const auto reply = own (xcb_intern_atom_reply (&connection, cookie, nullptr));
        return reply != nullptr ? reply->atom : XCB_NONE;
    }

    const xcb_screen_t* rootOf (int screenNumber) const
    {
        auto screens = xcb_setup_roots_iterator (xcb_get_setup (&connection));

        for (int i = 0; screens.rem > 0; ++i, xcb_screen_next (&screens))
            if (i == screenNumber)
                return screens.data;

        return nullptr;
    }

    bool takeSelection (const xcb_property_notify_event_t& event)
    {
        // Only the first PropertyNotify for the own window's time property claims the selection;
        // later ones are passed over.
        if (ownedSince != XCB_CURRENT_TIME || event.window != window || event.atom != timeProperty)
            return true;

        xcb_set_selection_owner (&connection, window, clipboard, event.time);
        const auto owner =
            own (xcb_get_selection_owner_reply (&connection, xcb_get_selection_owner (&connection, clipboard), nullptr));

        // The server ignores a claim whose time is older than the last ownership change, so asking
        // the owner back tells whether the claim held.
        if (owner == nullptr || owner->owner != window)
            return false;

        ownedSince = event.time;
        return true;
    }

    void answer (const xcb_selection_request_event_t& request)
    {
        // Clients older than the conventions name no property: the target's name serves.
        const auto property = request.property != XCB_NONE ? request.property : request.target;
        // Only an owned CLIPBOARD is served, and only for requests stamped at or after the claim
        // or with CurrentTime. writeTarget comes last, so a refused request writes nothing.
        const auto given = ownedSince != XCB_CURRENT_TIME && request.selection == clipboard &&
                           (request.time == XCB_CURRENT_TIME || request.time >= ownedSince) &&
                           writeTarget (request.requestor, property, request.target);

        // The server copies 32 bytes of event whatever the type's own size.
        char bytes[32] {};
        xcb_selection_notify_event_t notify {};
        notify.response_type = XCB_SELECTION_NOTIFY;
        notify.time = request.time;
        notify.requestor = request.requestor;
        notify.selection = request.selection;
        notify.target = request.target;
        // A None property tells the requestor the conversion was refused.
        notify.property = given ? property : XCB_NONE;
        static_assert (sizeof (notify) <= sizeof (bytes));
        std::memcpy (bytes, &notify, sizeof (notify));
        // With no propagation and an empty mask, the event goes only to the client that created
        // the requestor window.
        xcb_send_event (&connection, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, bytes);
        xcb_flush (&connection);
    }

    // Sets the requestor's property to the target's data; false for a target not served, or
    // text larger than one request carries (no incremental transfer).
    bool writeTarget (xcb_window_t requestor, xcb_atom_t property, xcb_atom_t target) const
    {
        if (target == targets)
        {
            const xcb_atom_t served[] { targets, timestamp, utf8String, XCB_ATOM_STRING, compoundText };
            xcb_change_property (&connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_ATOM, 32,
                                 static_cast<uint32_t> (std::size (served)), served);
            return true;
        }

        if (target == timestamp)
        {
            // TIMESTAMP returns the time the selection was taken at, as one 32-bit integer.
            xcb_change_property (&connection, XCB_PROP_MODE_REPLACE, requestor, property, XCB_ATOM_INTEGER, 32, 1, &ownedSince);
            return true;
        }

        const auto isUtf8 = target == utf8String || target == compoundText;

        if (! isUtf8 && target != XCB_ATOM_STRING)
            return false;

        const auto& bytes = isUtf8 ? utf8 : latin1;
        // A request's length counts 4-byte units; ChangeProperty's own fields take 24 bytes.
        const auto largestText = static_cast<size_t> (xcb_get_maximum_request_length (&connection)) * 4 - 32;

        if (bytes.size() > largestText)
            return false;

        xcb_change_property (&connection, XCB_PROP_MODE_REPLACE, requestor, property, isUtf8 ? utf8String : XCB_ATOM_STRING, 8,
                             static_cast<uint32_t> (bytes.size()), bytes.data());
        return true;
    }

    xcb_connection_t& connection;
    const std::string& utf8;
    const std::string& latin1;
    xcb_atom_t clipboard = XCB_NONE, targets = XCB_NONE, timestamp = XCB_NONE, utf8String = XCB_NONE, compoundText = XCB_NONE,
               timeProperty = XCB_NONE;
    xcb_window_t window = XCB_NONE;
    xcb_timestamp_t ownedSince = XCB_CURRENT_TIME;
};

// Waits for the connection or the wake descriptor; false once woken or the connection failed.
bool waitForEvents (xcb_connection_t& connection, int wakeFd)
{
    pollfd descriptors[] { { xcb_get_file_descriptor (&connection), POLLIN, 0 }, { wakeFd, POLLIN, 0 } };

    // A signal interrupting the wait is retried; any other poll failure ends serving.
    while (poll (descriptors, 2, -1) < 0)
        if (errno != EINTR)
            return false;

    // A readable wake descriptor, or an error or hang-up on the connection, stops the thread.
    // Plain readable data lets the loop drain it.
    return descriptors[1].revents == 0 && (descriptors[0].revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}
} // namespace

X11ClipboardServer::X11ClipboardServer (const juce::String& textToServe)
    : text (textToServe)
    , utf8 (textToServe.toStdString())
    , latin1 (toLatin1 (textToServe))
    , wakeFd (eventfd (0, EFD_CLOEXEC))
{
    // Without the eventfd no thread starts, since the destructor could not wake it; serving reads
    // false from the start.
    if (wakeFd < 0)
        serving = false;
    else
        thread = std::thread ([this] { run(); });
}

X11ClipboardServer::~X11ClipboardServer()
{
    if (! thread.joinable())
        return;

    const uint64_t one = 1;
    // The non-zero eventfd counter makes the descriptor readable, which waitForEvents takes as the
    // order to stop.
    [[maybe_unused]] const auto written = write (wakeFd, &one, sizeof (one));
    thread.join();
    close (wakeFd);
}

void X11ClipboardServer::run()
{
    juce::Thread::setCurrentThreadName (threadName);
    int screenNumber = 0;
    // xcb_connect returns an object even on failure, with its error flag set, so it is tested here
    // and still disconnected below.
    auto* connection = xcb_connect (nullptr, &screenNumber);

    if (xcb_connection_has_error (connection) == 0)
    {
        SelectionSession session (*connection, screenNumber, utf8, latin1);
        auto keepServing = session.isReady();

        // The inner loop drains every queued event before waiting, because poll only sees data
        // still in the socket, not events XCB has already read.
        while (keepServing && xcb_connection_has_error (connection) == 0)
        {
            while (keepServing)
            {
                const auto event = own (xcb_poll_for_event (connection));

                if (event == nullptr)
                    break;

                keepServing = session.handle (*event);
            }

            keepServing = keepServing && waitForEvents (*connection, wakeFd);
        }
    }

    // Reached on every way out: a lost selection, a wake, a failed connection or a session that
    // was never ready.
    serving = false;
    xcb_disconnect (connection);
}
} // namespace qf::platform
