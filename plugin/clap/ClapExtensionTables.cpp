#include "plugin/clap/ClapExtensionTables.h"

#include "plugin/clap/ClapAbiAdditions.h"
#include "plugin/clap/ClapPlugin.h"

#include <clap/ext/audio-ports.h>
#include <clap/ext/latency.h>
#include <clap/ext/params.h>
#include <clap/ext/state.h>

#include <cstring>

namespace ClapExtensionTables
{
namespace
{
const clap_plugin_audio_ports_t audioPorts {
    [] (const clap_plugin_t* p, bool isInput) { return ClapPlugin::from (p).countAudioPorts (isInput); },
    [] (const clap_plugin_t* p, uint32_t index, bool isInput, clap_audio_port_info_t* info)
    { return info != nullptr && ClapPlugin::from (p).getAudioPort (index, isInput, *info); }
};

const clap_plugin_params_t params { [] (const clap_plugin_t* p) { return ClapPlugin::from (p).getParameters().count(); },
                                    [] (const clap_plugin_t* p, uint32_t index, clap_param_info_t* info)
                                    { return info != nullptr && ClapPlugin::from (p).getParameters().getInfo (index, *info); },
                                    [] (const clap_plugin_t* p, clap_id id, double* value)
                                    { return value != nullptr && ClapPlugin::from (p).getParameters().getValue (id, *value); },
                                    [] (const clap_plugin_t* p, clap_id id, double value, char* text, uint32_t size)
                                    { return ClapPlugin::from (p).getParameters().valueToText (id, value, text, size); },
                                    [] (const clap_plugin_t* p, clap_id id, const char* text, double* value) {
                                        return value != nullptr &&
                                               ClapPlugin::from (p).getParameters().textToValue (id, text, *value);
                                    },
                                    [] (const clap_plugin_t* p, const clap_input_events_t* in, const clap_output_events_t* out)
                                    { ClapPlugin::from (p).flushParameters (in, out); } };

const clap_plugin_state_t state { [] (const clap_plugin_t* p, const clap_ostream_t* stream)
                                  { return stream != nullptr && ClapPlugin::from (p).saveState (*stream); },
                                  [] (const clap_plugin_t* p, const clap_istream_t* stream)
                                  { return stream != nullptr && ClapPlugin::from (p).loadState (*stream); } };

const clap_plugin_latency_t latency { [] (const clap_plugin_t* p) { return ClapPlugin::from (p).getLatencySamples(); } };

const clap_plugin_tail_t tail { [] (const clap_plugin_t* p) { return ClapPlugin::from (p).getTailSamples(); } };

struct Extension
{
    const char* id;
    const void* table;
};

const Extension extensions[] {
    { CLAP_EXT_AUDIO_PORTS, &audioPorts }, { CLAP_EXT_PARAMS, &params }, { CLAP_EXT_STATE, &state },
    { CLAP_EXT_LATENCY, &latency },        { CLAP_EXT_TAIL, &tail },
};
} // namespace

const void* find (const char* extensionId) noexcept
{
    if (extensionId == nullptr)
        return nullptr;

    for (const auto& extension : extensions)
        if (std::strcmp (extension.id, extensionId) == 0)
            return extension.table;

    return nullptr;
}
} // namespace ClapExtensionTables
