#pragma once

#include "tests/clap/ClapHostEventLoop.h"

#include <clap/ext/gui.h>
#include <clap/ext/params.h>
#include <clap/host.h>

#include <atomic>

// The host side a plug-in talks back to: a clap_host_t with the params and gui extensions
// that count the plug-in's requests, and on request the timer and file descriptor support
// of a main loop. Any thread may call it, as CLAP allows.
class RecordingClapHost final
{
public:
    RecordingClapHost();

    RecordingClapHost (const RecordingClapHost&) = delete;
    RecordingClapHost& operator= (const RecordingClapHost&) = delete;

    const clap_host_t& getHost() const noexcept { return host; }

    int getFlushRequests() const noexcept { return flushRequests.load(); }
    int getValueRescans() const noexcept { return valueRescans.load(); }
    int getCallbackRequests() const noexcept { return callbackRequests.load(); }
    int getRestartRequests() const noexcept { return restartRequests.load(); }
    int getResizeRequests() const noexcept { return resizeRequests.load(); }
    uint32_t getRequestedWidth() const noexcept { return requestedWidth.load(); }
    uint32_t getRequestedHeight() const noexcept { return requestedHeight.load(); }

    // Whether the host offers timer and file descriptor support; set before creating plug-ins.
    void offerEventLoop (bool timers, bool fds) noexcept
    {
        offersTimers = timers;
        offersFds = fds;
    }
    ClapHostEventLoop& getEventLoop() noexcept { return eventLoop; }

private:
    static RecordingClapHost& from (const clap_host_t* host) noexcept;

    clap_host_t host;
    clap_host_params_t params;
    clap_host_gui_t gui;
    ClapHostEventLoop eventLoop;
    bool offersTimers = false;
    bool offersFds = false;

    std::atomic<int> flushRequests { 0 };
    std::atomic<int> valueRescans { 0 };
    std::atomic<int> callbackRequests { 0 };
    std::atomic<int> restartRequests { 0 };
    std::atomic<int> resizeRequests { 0 };
    std::atomic<uint32_t> requestedWidth { 0 };
    std::atomic<uint32_t> requestedHeight { 0 };
};
