#pragma once

#include "plugin/clap/ClapAbiAdditions.h"

#include <clap/ext/timer-support.h>

#include <chrono>
#include <vector>

// The timers and file descriptors a plug-in registers with its host, and the host's main
// loop that serves them: pump waits on the descriptors and calls the plug-in back when one
// is readable or a timer is due. Main thread only, as CLAP declares both extensions.
class ClapHostEventLoop final
{
public:
    ClapHostEventLoop();

    ClapHostEventLoop (const ClapHostEventLoop&) = delete;
    ClapHostEventLoop& operator= (const ClapHostEventLoop&) = delete;

    const clap_host_timer_support_t* getTimerSupport() const noexcept { return &timerSupport; }
    const clap_host_posix_fd_support_t* getFdSupport() const noexcept { return &fdSupport; }

    void pump (const clap_plugin_t& plugin, std::chrono::milliseconds duration);

    size_t getNumTimers() const noexcept { return timers.size(); }
    size_t getNumFds() const noexcept { return fds.size(); }
    int getTimerCalls() const noexcept { return timerCalls; }
    int getFdCalls() const noexcept { return fdCalls; }

private:
    using Clock = std::chrono::steady_clock;

    struct Timer
    {
        clap_id id;
        std::chrono::milliseconds period;
        Clock::time_point due;
    };

    struct Fd
    {
        int fd;
        clap_posix_fd_flags_t flags;
    };

    static ClapHostEventLoop& from (const clap_host_t* host) noexcept;

    clap_host_timer_support_t timerSupport;
    clap_host_posix_fd_support_t fdSupport;
    std::vector<Timer> timers;
    std::vector<Fd> fds;
    clap_id nextTimerId = 1;
    int timerCalls = 0;
    int fdCalls = 0;
};
