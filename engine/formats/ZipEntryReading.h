#pragma once

#include "engine/formats/ZipDirectory.h"

namespace qf
{
// The entry's content, or nothing unless it is stored (method 0) or deflated (method 8),
// its local header lies within the archive, exactly the directory's uncompressed size comes
// out and the CRC-32 of that matches the directory's. A damaged entry never passes for a
// short one: every read error of the source or the inflater ends in nothing.
std::optional<juce::MemoryBlock> readZipEntry (juce::InputStream& archive, const ZipEntryRecord& entry);

// The CRC-32 of ZIP and zlib (reflected polynomial 0xedb88320).
uint32_t computeCrc32 (const void* data, size_t numBytes) noexcept;
} // namespace qf
