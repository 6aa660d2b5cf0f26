#pragma once

#include <juce_core/juce_core.h>

namespace qf::platform
{
// Writes the content to a new hidden file with a unique name beside the target, then
// renames it onto the target. Readers, in this process or another, see the old file or the
// complete new one, never a part; a symbolic link at the target is replaced, never
// followed. Returns whether the target now holds the content.
// Every write, the flush to the disk and the close are checked before the rename; on any
// failure the temporary file is removed and the target left as it was.
bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& content);

#if ! JUCE_WINDOWS
// For tests: from now on writes fail, as on a full disk, once this many more bytes were
// written by any file; a negative count lifts the limit.
void limitWritableBytesForTesting (juce::int64 bytes);
#endif
} // namespace qf::platform
