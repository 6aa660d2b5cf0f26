#pragma once

#include "engine/formats/ZipDirectory.h"

#include <vector>

namespace qf
{
// Whether two of an archive's entries, read as readArchiveEntryName reads them, would take
// one name below the folder they unpack into: two files, or a file and a folder (one named
// by a folder entry, or one a file lies in), at any depth and in either order. Names are
// compared as the file system compares them: ignoring case where juce::File does (Windows,
// macOS), exactly elsewhere. Hidden and unusable entries count for nothing, as they are
// never written.
bool hasConflictingEntries (const std::vector<ZipEntryRecord>& entries,
                            bool namesIgnoreCase = ! juce::File::areFileNamesCaseSensitive());
} // namespace qf
