#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
struct ZipArchiveLimits
{
    int maxEntries = 4096;
    juce::int64 maxUnpackedBytes = 64 * 1024 * 1024;
    int maxNameBytes = 1024;

    // Checked before anything is read. An archive within the limits above, stored, holds
    // the unpacked bytes and two headers per entry (76 bytes and the name twice: 2.1 KiB
    // at most), under 9 MiB for 4096 entries; the rest leaves room for extra fields.
    juce::int64 maxArchiveBytes = 80 * 1024 * 1024;

    // The framework reads the bytes from the central directory to the end of the archive in
    // one piece. 4096 directory entries with 1 KiB names take 4.4 MiB; the rest leaves room
    // for extra fields and the archive comment.
    juce::int64 maxDirectoryBytes = 8 * 1024 * 1024;
};

// Whether the framework's ZIP reader may open the archive. That reader turns every entry
// name into text unchecked (broken UTF-8 there corrupts the heap) and walks long paths
// recursively, so an archive is refused unless it is within the size limit and every
// central directory it could read is within the directory limit and holds well-formed
// UTF-8 names of bounded length, a bounded number of entries and a bounded declared
// unpacked total. Reads only the end of the stream and those directories; leaves its
// position anywhere.
bool isZipArchiveSafeToOpen (juce::InputStream& archive, const ZipArchiveLimits& limits = {});
} // namespace qf
