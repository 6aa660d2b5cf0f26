#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct _XDisplay;

// Another program on the display, on X connections of its own: it asks the CLIPBOARD
// selection's owner for its targets and text as a host's toolkit does on hearing of a new
// owner, and copies text of its own as xclip does. Every wait is bounded: a request that
// gets no answer in time comes back empty.
class ClipboardPeer final
{
public:
    ClipboardPeer();
    ~ClipboardPeer();

    ClipboardPeer (const ClipboardPeer&) = delete;
    ClipboardPeer& operator= (const ClipboardPeer&) = delete;

    // False when there is no X server to talk to.
    bool isOpen() const noexcept { return display != nullptr; }

    // The owner's answer for the target ("TARGETS" gives the atoms' names, one per entry; a
    // text target its bytes), or nothing when it refused or did not answer within the time.
    std::optional<std::vector<std::string>> requestTargets (int timeoutMilliseconds);
    std::optional<std::string> requestText (const char* target, int timeoutMilliseconds);

    // The window that owns the CLIPBOARD selection now (0: none), and whether a window exists.
    unsigned long getClipboardOwner() const;
    bool windowExists (unsigned long window) const;

    // Takes the selection with the text (as UTF8_STRING and STRING), served by a thread of its
    // own until the peer goes.
    void copyText (const std::string& text);

private:
    // The owner's answer in the property of the peer's window, or nothing.
    std::optional<std::vector<unsigned char>> request (const char* target, int timeoutMilliseconds, unsigned long& type);
    void serve (const std::string& text);

    _XDisplay* display = nullptr;
    unsigned long window = 0;
    std::atomic<bool> stopServing { false };
    int stopPipe[2] { -1, -1 };
    std::thread server;
    std::atomic<bool> serverReady { false };
};

// The system's threads of this process with the given name.
int countThreadsNamed (const std::string& name);

// This process's open sockets (an X connection is one).
int countOpenSockets();
