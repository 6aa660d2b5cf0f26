/*
 * Builds one static C function table per CLAP extension the plug-in offers and looks them up by
 * id. Each entry converts the host's clap_plugin_t with ClapPlugin::from and forwards to the
 * plug-in, its parameters or its GUI; most output pointers from the host are checked for null
 * first and a null one makes the call return false. The GUI entries that need no plug-in state
 * answer directly, with X11 embedding as the only preferred choice.
 */
#include "plugin/clap/ClapExtensionTables.h"

#include "plugin/clap/ClapAbiAdditions.h"
#include "plugin/clap/ClapPlugin.h"

#include <clap/ext/audio-ports.h>
#include <clap/ext/gui.h>
#include <clap/ext/latency.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>
#include <clap/ext/timer-support.h>

#include <cstring>

namespace ClapExtensionTables
{
namespace
{
// Port counts and descriptions come from the plug-in object, which fills the host's info struct in
// place.
const clap_plugin_audio_ports_t audioPorts {
    [] (const clap_plugin_t* p, bool isInput) { return ClapPlugin::from (p).countAudioPorts (isInput); },
    [] (const clap_plugin_t* p, uint32_t index, bool isInput, clap_audio_port_info_t* info)
    { return info != nullptr && ClapPlugin::from (p).getAudioPort (index, isInput, *info); }
};

// Positional initializers, so each lambda must sit in the field order of clap_plugin_params_t.
const clap_plugin_params_t params { [] (const clap_plugin_t* p) { return ClapPlugin::from (p).getParameters().count(); },
                                    [] (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
                                    { return info != nullptr && ClapPlugin::from (p).getParameters().getInfo (index, *info); },
                                    [] (const clap_plugin_t* p, clap_id id, double* value)
                                    { return value != nullptr && ClapPlugin::from (p).getParameters().getValue (id, *value); },
                                    [] (const clap_plugin_t* p, clap_id id, double value, char* text, uint32_t size)
                                    { return ClapPlugin::from (p).getParameters().valueToText (id, value, text, size); },
                                    [] (const clap_plugin_t* p, clap_id id, const char* text, double* value) {
                                        // Only the output pointer is checked here; the text
                                        // pointer goes on to textToValue as received.
                                        return value != nullptr &&
                                               ClapPlugin::from (p).getParameters().textToValue (id, text, *value);
                                    },
                                    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out)
                                    { ClapPlugin::from (p).flushParameters (in, out); } };

// A null stream fails the save or load without reaching the plug-in.
const clap_plugin_state_t state { [] (const clap_plugin_t* p, const clap_ostream_t* stream)
                                  { return stream != nullptr && ClapPlugin::from (p).saveState (*stream); },
                                  [] (const clap_plugin_t* p, const clap_istream_t* stream)
                                  { return stream != nullptr && ClapPlugin::from (p).loadState (*stream); } };

// Latency and tail lengths are asked of the plug-in at each call, not stored in the table.
const clap_plugin_latency_t latency { [] (const clap_plugin_t* p) { return ClapPlugin::from (p).getLatencySamples(); } };

const clap_plugin_tail_t tail { [] (const clap_plugin_t* p) { return ClapPlugin::from (p).getTailSamples(); } };

// Positional like the others, so the lambdas follow clap_plugin_gui_t's field order, from
// is_api_supported to hide.
const clap_plugin_gui_t gui {
    [] (const clap_plugin_t*, const char* api, bool isFloating) { return ClapGui::isApiSupported (api, isFloating); },
    [] (const clap_plugin_t*, const char** api, bool* isFloating)
    {
        // Both output pointers are required before anything is written.
        if (api == nullptr || isFloating == nullptr)
            return false;

        *api = CLAP_WINDOW_API_X11;
        *isFloating = false;
        // Always X11 and embedded, the only window mode offered.
        return true;
    },
    [] (const clap_plugin_t* p, const char* api, bool isFloating)
    { return ClapPlugin::from (p).getGui().create (api, isFloating); },
    [] (const clap_plugin_t* p) { ClapPlugin::from (p).getGui().destroy(); },
    // The framework reads the screen's scale on X11 itself.
    [] (const clap_plugin_t*, double) { return false; },
    [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    { return width != nullptr && height != nullptr && ClapPlugin::from (p).getGui().getSize (*width, *height); },
    [] (const clap_plugin_t* p) { return ClapPlugin::from (p).getGui().canResize(); },
    [] (const clap_plugin_t* p, clap_gui_resize_hints_t* hints)
    { return hints != nullptr && ClapPlugin::from (p).getGui().getResizeHints (*hints); },
    [] (const clap_plugin_t* p, uint32_t* width, uint32_t* height)
    { return width != nullptr && height != nullptr && ClapPlugin::from (p).getGui().adjustSize (*width, *height); },
    [] (const clap_plugin_t* p, uint32_t width, uint32_t height)
    { return ClapPlugin::from (p).getGui().setSize (width, height); },
    [] (const clap_plugin_t* p, const clap_window_t* window)
    { return window != nullptr && ClapPlugin::from (p).getGui().setParent (*window); },
    // Embedded only: no floating window to keep above another.
    [] (const clap_plugin_t*, const clap_window_t*) { return false; },
    [] (const clap_plugin_t*, const char*) {},
    [] (const clap_plugin_t* p) { return ClapPlugin::from (p).getGui().setVisible (true); },
    [] (const clap_plugin_t* p) { return ClapPlugin::from (p).getGui().setVisible (false); },
};

// Host timer callbacks go to the GUI object, with the id the host registered.
const clap_plugin_timer_support_t timerSupport { [] (const clap_plugin_t* p, clap_id timerId)
                                                 { ClapPlugin::from (p).getGui().onTimer (timerId); } };

// Descriptor readiness from the host also goes to the GUI object, flags included.
const clap_plugin_posix_fd_support_t posixFdSupport { [] (const clap_plugin_t* p, int fd, clap_posix_fd_flags_t flags)
                                                      { ClapPlugin::from (p).getGui().onFd (fd, flags); } };

// Pairs an extension id string with the table that get_extension returns for it.
struct Extension
{
    const char* id;
    const void* table;
};

// Ids are compared in order and the first match wins; each id appears once.
const Extension extensions[] {
    { CLAP_EXT_AUDIO_PORTS, &audioPorts },
    { CLAP_EXT_PARAMS, &params },
    { CLAP_EXT_STATE, &state },
    { CLAP_EXT_LATENCY, &latency },
    { CLAP_EXT_TAIL, &tail },
    { CLAP_EXT_GUI, &gui },
    { CLAP_EXT_TIMER_SUPPORT, &timerSupport },
    { CLAP_EXT_POSIX_FD_SUPPORT, &posixFdSupport },
};
} // namespace

// Answers get_extension: an exact, case-sensitive match gives the table, and anything else gives
// nullptr, which tells the host the extension is not supported.
const void* find (const char* extensionId) noexcept
{
    // A null id is answered with nullptr before any string comparison.
    if (extensionId == nullptr)
        return nullptr;

    for (const auto& extension : extensions)
        if (std::strcmp (extension.id, extensionId) == 0)
            return extension.table;

    return nullptr;
}
} // namespace ClapExtensionTables
