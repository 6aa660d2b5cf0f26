#pragma once

#include <clap/stream.h>
#include <juce_core/juce_core.h>

#include <optional>

// Moves the processor's host state block across the host's CLAP streams, which may take or
// give fewer bytes per call than asked. Main thread.
namespace ClapStateStreams
{
// False when the stream reports an error or stops taking bytes.
bool writeAll (const clap_ostream_t& stream, const juce::MemoryBlock& block);

// Reads until the end of the stream; nothing on a read error or beyond the size limit.
std::optional<juce::MemoryBlock> readAll (const clap_istream_t& stream);

// True for a complete state block (its whole text present) holding a safe XML document
// whose root carries the given tag, letter case ignored.
bool isCompleteStateBlock (const juce::MemoryBlock& block, const juce::String& rootTag);
} // namespace ClapStateStreams
