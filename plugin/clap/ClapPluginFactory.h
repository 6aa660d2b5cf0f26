#pragma once

#include <clap/plugin-factory.h>

// The plug-in factory behind clap_entry: it offers Vexmoor and creates it over the
// processor's factory function. Any thread, as the factory functions may be called.
namespace ClapPluginFactory
{
const clap_plugin_factory_t& get() noexcept;
} // namespace ClapPluginFactory
