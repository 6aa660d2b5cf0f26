#pragma once

#include <clap/plugin.h>

// The one plug-in that Vexmoor.clap offers, as hosts list it.
namespace ClapDescriptor
{
const clap_plugin_descriptor_t& get() noexcept;
} // namespace ClapDescriptor
