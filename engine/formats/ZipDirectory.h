#pragma once

#include "engine/formats/ZipArchiveCheck.h"

#include <optional>
#include <vector>

namespace qf
{
// One entry as the archive's central directory lists it.
struct ZipEntryRecord
{
    juce::String name; // as stored: the separators are not changed
    uint32_t method = 0;
    uint32_t crc = 0;
    juce::int64 compressedSize = 0;
    juce::int64 uncompressedSize = 0;
    juce::int64 localHeaderOffset = 0;
    bool isSymbolicLink = false;
};

// The entries of the archive's central directory, in their order, found through the last
// end record. Nothing when there is no end record, or when the directory it names cannot be
// read whole within the limits (entry count, name length and UTF-8, directory size): a
// damaged directory is no list of entries. Reads only the end and the directory.
std::optional<std::vector<ZipEntryRecord>> readZipDirectory (juce::InputStream& archive, const ZipArchiveLimits& limits);
} // namespace qf
