#include "tests/clap/RecordingClapHost.h"

#include <cstring>

RecordingClapHost::RecordingClapHost()
{
    params.rescan = [] (const clap_host_t* h, clap_param_rescan_flags flags)
    {
        if ((flags & CLAP_PARAM_RESCAN_VALUES) != 0)
            ++from (h).valueRescans;
    };
    params.clear = [] (const clap_host_t*, clap_id, clap_param_clear_flags) {};
    params.request_flush = [] (const clap_host_t* h) { ++from (h).flushRequests; };

    host.clap_version = CLAP_VERSION;
    host.host_data = this;
    host.name = "Vexmoor test host";
    host.vendor = "Quillfen, Inc.";
    host.url = "";
    host.version = "1.0.0";
    host.get_extension = [] (const clap_host_t* h, const char* id) -> const void*
    { return std::strcmp (id, CLAP_EXT_PARAMS) == 0 ? &from (h).params : nullptr; };
    host.request_restart = [] (const clap_host_t* h) { ++from (h).restartRequests; };
    host.request_process = [] (const clap_host_t*) {};
    host.request_callback = [] (const clap_host_t* h) { ++from (h).callbackRequests; };
}

RecordingClapHost& RecordingClapHost::from (const clap_host_t* h) noexcept
{
    return *static_cast<RecordingClapHost*> (h->host_data);
}
