#pragma once

#include "plugin/clap/ClapAbiAdditions.h"

#include <clap/ext/timer-support.h>
#include <juce_events/juce_events.h>
#include <juce_events/native/juce_linux_EventLoopInternal.h>

#include <vector>

// JUCE's message loop, driven by the host while an editor is open: a host timer dispatches
// what is pending and the host watches JUCE's file descriptors (its message queue, the X11
// connection). A host that offers neither gets JUCE's own message thread instead. Created,
// called and destroyed on the main thread.
class ClapEventLoop final : private juce::LinuxEventLoopInternal::Listener
{
public:
    explicit ClapEventLoop (const clap_host_t& host);
    ~ClapEventLoop() override;

    bool isDrivenByHost() const noexcept { return timers != nullptr || fds != nullptr; }

    void onTimer (clap_id timerId);
    void onFd (int fd, clap_posix_fd_flags_t flags);

private:
    // Main thread: JUCE opened or closed a descriptor, the X11 connection for instance.
    void fdCallbacksChanged() override;

    void registerFds();
    void unregisterFds();

    const clap_host_t& host;
    const clap_host_timer_support_t* timers = nullptr;
    const clap_host_posix_fd_support_t* fds = nullptr;
    clap_id timerId = CLAP_INVALID_ID;
    std::vector<int> registeredFds;

    JUCE_DECLARE_NON_COPYABLE (ClapEventLoop)
};
