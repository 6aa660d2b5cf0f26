#pragma once

#include <clap/ext/params.h>
#include <clap/host.h>

#include <atomic>

// The host side a plug-in talks back to: a clap_host_t with the params extension that
// counts the plug-in's requests. Any thread may call it, as CLAP allows.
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

private:
    static RecordingClapHost& from (const clap_host_t* host) noexcept;

    clap_host_t host;
    clap_host_params_t params;

    std::atomic<int> flushRequests { 0 };
    std::atomic<int> valueRescans { 0 };
    std::atomic<int> callbackRequests { 0 };
    std::atomic<int> restartRequests { 0 };
};
