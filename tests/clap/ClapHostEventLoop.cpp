/*
 * Serves the CLAP host timer and POSIX file-descriptor extensions for tests. The constructor fills
 * both C callback tables with lambdas that find this loop through the host's host_data and edit
 * its timer and descriptor lists. pump then runs a main loop for a fixed time, sleeping in poll
 * until the earliest timer or the end, and calls the plug-in's on_fd and on_timer back, counting
 * each call. Registration and pumping share the two lists, so callbacks made during pump may
 * change them.
 */
#include "tests/clap/ClapHostEventLoop.h"

#include "tests/clap/RecordingClapHost.h"

#include <poll.h>

#include <algorithm>

namespace
{
// Removes the matching entries; true when there was one.
template <typename Entries, typename Predicate>
bool eraseWhere (Entries& entries, Predicate predicate)
{
    // Comparing sizes reports whether anything matched; every matching entry is removed, not just
    // the first.
    const auto before = entries.size();
    entries.erase (std::remove_if (entries.begin(), entries.end(), predicate), entries.end());
    return entries.size() != before;
}
} // namespace

ClapHostEventLoop::ClapHostEventLoop()
{
    timerSupport.register_timer = [] (const clap_host_t* h, uint32_t periodMs, clap_id* id)
    {
        auto& loop = from (h);

        // A null id or a zero period is refused. Ids start at 1, rise with each registration and
        // are never reused, and the first call is due one period after registering.
        if (id == nullptr || periodMs == 0)
            return false;

        *id = loop.nextTimerId++;
        const std::chrono::milliseconds period (periodMs);
        loop.timers.push_back ({ *id, period, Clock::now() + period });
        return true;
    };
    timerSupport.unregister_timer = [] (const clap_host_t* h, clap_id id)
    { return eraseWhere (from (h).timers, [id] (const Timer& t) { return t.id == id; }); };
    fdSupport.register_fd = [] (const clap_host_t* h, int fd, clap_posix_fd_flags_t flags)
    {
        auto& watched = from (h).fds;

        // Negative and already watched descriptors are refused, so each descriptor appears at most
        // once.
        if (fd < 0 || std::any_of (watched.begin(), watched.end(), [fd] (const Fd& f) { return f.fd == fd; }))
            return false;

        watched.push_back ({ fd, flags });
        return true;
    };
    fdSupport.modify_fd = [] (const clap_host_t* h, int fd, clap_posix_fd_flags_t flags)
    {
        for (auto& f : from (h).fds)
            if (f.fd == fd)
            {
                f.flags = flags;
                return true;
            }

        return false;
    };
    fdSupport.unregister_fd = [] (const clap_host_t* h, int fd)
    { return eraseWhere (from (h).fds, [fd] (const Fd& f) { return f.fd == fd; }); };
}

ClapHostEventLoop& ClapHostEventLoop::from (const clap_host_t* host) noexcept
{
    // Requires host_data to point to a RecordingClapHost; any other host would be misread.
    return static_cast<RecordingClapHost*> (host->host_data)->getEventLoop();
}

void ClapHostEventLoop::pump (const clap_plugin_t& plugin, std::chrono::milliseconds duration)
{
    const auto* timerCallbacks =
        static_cast<const clap_plugin_timer_support_t*> (plugin.get_extension (&plugin, CLAP_EXT_TIMER_SUPPORT));
    const auto* fdCallbacks =
        static_cast<const clap_plugin_posix_fd_support_t*> (plugin.get_extension (&plugin, CLAP_EXT_POSIX_FD_SUPPORT));
    const auto end = Clock::now() + duration;

    for (auto now = Clock::now(); now < end; now = Clock::now())
    {
        // Sleeps until whichever comes first, the end of the pump or the earliest due timer: with
        // 100 ms left and a timer due in 30 ms, poll waits 30 ms.
        auto wakeUp = end;

        for (const auto& timer : timers)
            wakeUp = std::min (wakeUp, timer.due);

        std::vector<pollfd> watched;

        for (const auto& f : fds)
            watched.push_back ({ f.fd, static_cast<short> ((f.flags & CLAP_POSIX_FD_READ) != 0 ? POLLIN : 0), 0 });

        const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds> (wakeUp - now).count();
        // An overdue timer gives a negative timeout; clamping it to 0 makes poll return at once
        // instead of blocking without limit.
        poll (watched.data(), watched.size(), static_cast<int> (std::max<int64_t> (0, timeout)));

        // Callbacks may register or unregister: each works on a copy of the lists.
        for (const auto& p : watched)
        {
            if ((p.revents & (POLLIN | POLLERR | POLLHUP)) != 0 && fdCallbacks != nullptr)
            {
                ++fdCalls;
                fdCallbacks->on_fd (&plugin, p.fd, (p.revents & POLLIN) != 0 ? CLAP_POSIX_FD_READ : CLAP_POSIX_FD_ERROR);
            }
        }

        const auto dueTimers = timers;

        for (const auto& timer : dueTimers)
        {
            // Each timer is checked after the fd callbacks have run, and its next due time is
            // measured from this call rather than from the old due time.
            if (timer.due <= Clock::now() && timerCallbacks != nullptr)
            {
                ++timerCalls;
                timerCallbacks->on_timer (&plugin, timer.id);

                for (auto& t : timers)
                    if (t.id == timer.id)
                        t.due = Clock::now() + t.period;
            }
        }
    }
}
