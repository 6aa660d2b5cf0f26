#pragma once

#include <clap/plugin.h>

// Parts of the CLAP ABI that the CLAP 1.1.1 headers we build against do not ship, declared
// exactly as the ABI defines them.

static CLAP_CONSTEXPR const char CLAP_EXT_TAIL[] = "clap.tail";

#ifdef __cplusplus
extern "C"
{
#endif

    typedef struct clap_plugin_tail
    {
        // Returns tail length in samples.
        // Any value greater or equal to INT32_MAX implies infinite tail.
        // [main-thread,audio-thread]
        uint32_t (CLAP_ABI* get) (const clap_plugin_t* plugin);
    } clap_plugin_tail_t;

#ifdef __cplusplus
}
#endif
