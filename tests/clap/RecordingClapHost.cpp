/*
 * Builds the host function table and its params and gui extensions from captureless lambdas that
 * reach this object through host_data. Only value rescans and flush, callback, restart and resize
 * requests are counted or recorded; the other callbacks do nothing or refuse.
 */
#include "tests/clap/RecordingClapHost.h"

#include <cstring>

RecordingClapHost::RecordingClapHost()
{
    params.rescan = [] (const clap_host_t* h, clap_param_rescan_flags flags)
    {
        // Rescans without the values flag are not counted.
        if ((flags & CLAP_PARAM_RESCAN_VALUES) != 0)
            ++from (h).valueRescans;
    };
    params.clear = [] (const clap_host_t*, clap_id, clap_param_clear_flags) {};
    params.request_flush = [] (const clap_host_t* h) { ++from (h).flushRequests; };

    gui.resize_hints_changed = [] (const clap_host_t*) {};
    gui.request_resize = [] (const clap_host_t* h, uint32_t width, uint32_t height)
    {
        auto& self = from (h);
        self.requestedWidth = width;
        self.requestedHeight = height;
        ++self.resizeRequests;
        // Records the last requested size and accepts every resize request.
        return true;
    };
    gui.request_show = [] (const clap_host_t*) { return false; };
    gui.request_hide = [] (const clap_host_t*) { return false; };
    gui.closed = [] (const clap_host_t*, bool) {};

    host.clap_version = CLAP_VERSION;
    host.host_data = this;
    host.name = "Vexmoor test host";
    host.vendor = "Quillfen, Inc.";
    host.url = "";
    host.version = "1.0.0";
    host.get_extension = [] (const clap_host_t* h, const char* id) -> const void*
    {
        auto& self = from (h);

        if (std::strcmp (id, CLAP_EXT_PARAMS) == 0)
            return &self.params;

        if (std::strcmp (id, CLAP_EXT_GUI) == 0)
            return &self.gui;

        // Timer and fd support are returned only after offerEventLoop enabled them; a plug-in that
        // asks earlier gets null.
        if (self.offersTimers && std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
            return self.eventLoop.getTimerSupport();

        if (self.offersFds && std::strcmp (id, CLAP_EXT_POSIX_FD_SUPPORT) == 0)
            return self.eventLoop.getFdSupport();

        return nullptr;
    };
    host.request_restart = [] (const clap_host_t* h) { ++from (h).restartRequests; };
    host.request_process = [] (const clap_host_t*) {};
    host.request_callback = [] (const clap_host_t* h) { ++from (h).callbackRequests; };
}

RecordingClapHost& RecordingClapHost::from (const clap_host_t* h) noexcept
{
    return *static_cast<RecordingClapHost*> (h->host_data);
}
