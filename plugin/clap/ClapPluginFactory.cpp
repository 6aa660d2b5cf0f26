/*
 * Builds the CLAP plug-in factory, which offers one descriptor and creates instances. createPlugin
 * checks the host, its CLAP version, the requested id and that the JUCE lifetime is running. It
 * then makes the processor through createPluginFilter, keeps it only when it is a
 * qf_AudioProcessor, and wraps it in a ClapPlugin whose clap_plugin_t goes to the host.
 */
#include "plugin/clap/ClapPluginFactory.h"

#include "engine/processor/qf_AudioProcessor.h"
#include "plugin/clap/ClapDescriptor.h"
#include "plugin/clap/ClapJuceLifetime.h"
#include "plugin/clap/ClapPlugin.h"

#include <cstring>

namespace ClapPluginFactory
{
namespace
{
// A null host or id, or any other id, gives false.
bool isCreatable (const clap_host_t* host, const char* pluginId)
{
    return host != nullptr && pluginId != nullptr && clap_version_is_compatible (host->clap_version) &&
           std::strcmp (pluginId, ClapDescriptor::get().id) == 0 && ClapJuceLifetime::isRunning();
}

// Calls nothing on the host: the adapter looks up the host's extensions in init.
const clap_plugin_t* createPlugin (const clap_plugin_factory_t*, const clap_host_t* host, const char* pluginId)
{
    if (! isCreatable (host, pluginId))
        return nullptr;

    std::unique_ptr<juce::AudioProcessor> created (createPluginFilter());
    // When the cast fails, created still owns the object and frees it on return.
    std::unique_ptr<qf_AudioProcessor> processor (dynamic_cast<qf_AudioProcessor*> (created.get()));

    if (processor == nullptr)
        return nullptr;

    // processor now owns the object; without this release both pointers would delete it.
    created.release();
    processor->markAsClapInstance();

    // The host owns the adapter from here and frees it through clap_plugin::destroy.
    return (new ClapPlugin (*host, std::move (processor)))->getClapPlugin();
}

// Reports one plug-in: index 0 gives the descriptor, any other index gives null.
const clap_plugin_factory_t factory { [] (const clap_plugin_factory_t*) -> uint32_t { return 1; },
                                      [] (const clap_plugin_factory_t*, uint32_t index) -> const clap_plugin_descriptor_t*
                                      { return index == 0 ? &ClapDescriptor::get() : nullptr; },
                                      createPlugin };
} // namespace

const clap_plugin_factory_t& get() noexcept { return factory; }
} // namespace ClapPluginFactory
