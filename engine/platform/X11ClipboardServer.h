#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <string>
#include <thread>

namespace qf::platform
{
// Holds the X display's CLIPBOARD selection with one text, through an unmapped window on an
// X connection of its own that a thread of its own serves. Another client's request for the
// text is answered at once, whatever the thread that copied is doing: a host may block that
// very thread while it waits for the answer. The thread ends and closes its connection (which
// takes the window with it) when another client takes the selection or the object goes.
class X11ClipboardServer final
{
public:
    // Any thread: starts the thread, which connects and takes the selection.
    explicit X11ClipboardServer (const juce::String& textToServe);

    // Any thread but the server's: wakes the thread and waits for it to end.
    ~X11ClipboardServer();

    // Any thread: true until the selection is known to be another client's, or could not be
    // taken (no display).
    bool isServing() const noexcept { return serving.load(); }

    const juce::String& getText() const noexcept { return text; }

    // The name of the server's thread, as the system lists it.
    static constexpr const char* threadName = "vexmoor-clip";

private:
    // The server thread.
    void run();

    const juce::String text;
    const std::string utf8;
    const std::string latin1;
    const int wakeFd;
    std::atomic<bool> serving { true };
    std::thread thread;

    JUCE_DECLARE_NON_COPYABLE (X11ClipboardServer)
};
} // namespace qf::platform
