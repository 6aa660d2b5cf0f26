#include "engine/platform/WindowEvents.h"
#include "tests/support/DisplayInput.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/XErrors.h"

#include <gtest/gtest.h>

// After the test framework, whose names the X headers' macros would break.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include <poll.h>

#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Reads what the server has sent off the framework's connection into the client library's
// queue without dispatching it, as a paint waiting for its completion does, until the queue
// holds the key's release: other events (focus, crossing, exposure) may come first.
bool readKeyIntoTheQueue (::Display* display)
{
    // Refuses every event, so the queue is looked through and left as it is; a search that
    // finds nothing reads what has arrived on the connection.
    const auto noteRelease = [] (::Display*, XEvent* event, XPointer found) -> Bool
    {
        if (event->type == KeyRelease)
            *reinterpret_cast<bool*> (found) = true;

        return False;
    };

    const auto deadline = std::chrono::steady_clock::now() + 5s;
    auto found = false;

    for (;;)
    {
        XEvent unused;
        XCheckIfEvent (display, &unused, noteRelease, reinterpret_cast<XPointer> (&found));

        if (found)
            return true;

        if (std::chrono::steady_clock::now() > deadline)
            return false;

        std::this_thread::sleep_for (5ms);
    }
}

bool connectionHasData (::Display* display)
{
    pollfd watched { juce::X11Symbols::getInstance()->xConnectionNumber (display), POLLIN, 0 };
    return poll (&watched, 1, 0) > 0;
}

TEST (WindowEventsAlreadyRead, AKeyTheConnectionNoLongerSignalsIsStillTyped)
{
    countAndIgnoreXErrors();
    DisplayInput input ([] (int milliseconds) { MessageLoop::runFor (milliseconds); });
    ASSERT_TRUE (input.isOpen());

    juce::TextEditor field;
    field.setBounds (20, 20, 200, 30);
    field.addToDesktop (0);
    field.setVisible (true);
    MessageLoop::runFor (200);
    input.click (60, 35);
    input.wait (200);
    ASSERT_TRUE (field.hasKeyboardFocus (true));

    // A key sent while nothing runs the loop, then taken off the connection unhandled.
    DisplayInput keysOnly ([] (int) {});
    keysOnly.type ("a");
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    ASSERT_TRUE (readKeyIntoTheQueue (display));
    ASSERT_FALSE (connectionHasData (display)); // a host's loop has nothing to wake it
    EXPECT_EQ (field.getText(), "");

    qf::platform::dispatchWindowEventsAlreadyRead();
    EXPECT_EQ (field.getText(), "a");

    // With nothing queued it dispatches nothing and does not block.
    qf::platform::dispatchWindowEventsAlreadyRead();
    EXPECT_EQ (field.getText(), "a");
}
} // namespace
