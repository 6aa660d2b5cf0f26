#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
struct ZipArchiveLimits
{
    int maxEntries = 4096;
    juce::int64 maxUnpackedBytes = 64 * 1024 * 1024;
    int maxNameBytes = 1024;
};

// Whether the framework's ZIP reader may open the archive. That reader turns every entry
// name into text unchecked (broken UTF-8 there corrupts the heap) and walks long paths
// recursively, so an archive is refused unless every central directory it could read
// holds valid UTF-8 names of bounded length, a bounded number of entries and a bounded
// declared unpacked total. Reads the whole stream; leaves its position at the end.
bool isZipArchiveSafeToOpen (juce::InputStream& archive, const ZipArchiveLimits& limits = {});
} // namespace qf
