#pragma once

#include <clap/id.h>

#include <juce_core/juce_core.h>

// A parameter's CLAP id: the 32-bit FNV-1a hash of its parameter ID's UTF-8 bytes. Hosts
// store these ids in projects and automation, so they must never change; a hash of the
// stable parameter ID keeps them independent of the parameters' order.
namespace ClapParameterIds
{
clap_id fromParameterId (const juce::String& parameterId) noexcept;
} // namespace ClapParameterIds
