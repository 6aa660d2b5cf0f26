#pragma once

#include <juce_core/juce_core.h>

namespace qf::platform
{
// Writes the content to a new hidden file with a unique name beside the target, then
// renames it onto the target. Readers, in this process or another, see the old file or the
// complete new one, never a part; a symbolic link at the target is replaced, never
// followed. Returns whether the target now holds the content.
bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& content);
} // namespace qf::platform
