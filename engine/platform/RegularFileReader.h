#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace qf::platform
{
// The whole content of a regular file (a link to one is followed) of at most maximumSize
// bytes, or nothing. Folders, pipes, devices and sockets are refused before and after
// opening, and opening never waits for a writer, so no file in a damaged or hostile data
// folder can block the caller or feed it without end. Every file we read goes through here.
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t maximumSize);
} // namespace qf::platform
