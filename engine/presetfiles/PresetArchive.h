#pragma once

#include "engine/formats/ZipArchiveCheck.h"

#include <juce_core/juce_core.h>

#include <limits>

namespace qf
{
struct PresetArchiveOptions
{
    // Whether a file already in the folder is replaced by the archive's entry of that name.
    bool replaceExistingFiles = false;

    // Without replacing, whether entries whose file is missing are written; false only
    // mends files left empty. An empty file always counts as missing.
    bool writeMissingFiles = true;

    // File names (any folder depth, compared ignoring case) that are never written.
    juce::StringArray protectedFileNames;

    // The unpacked total is counted while writing, so an entry whose stored size lies
    // cannot get past the limit either.
    ZipArchiveLimits limits;

    // The entry of this path, if any, is put in place after all others: its presence then
    // says that the rest is in place.
    juce::String writtenLast;

    // Folders an entry may lie in below the target folder; a deeper entry fails the archive.
    int maxFolderDepth = std::numeric_limits<int>::max();
};

// Extracts a ZIP archive of presets into the folder, all or nothing, reading entry names as
// readArchiveEntryName does. An archive with a name no import may write (it would land
// outside the folder, or holds a part this system or the browser cannot take), with a
// symbolic-link entry, or with two entries that would take one name (two files, or a file
// and a folder, as hasConflictingEntries finds them) is refused whole before anything is
// written; folder and hidden entries are passed over. Every entry is then looked at against
// the folder before anything is written: a folder or a link where an entry goes, or a file
// or a link where it needs a folder, fails the archive when replacing files (only a missing
// or a regular file is replaced) and is passed over otherwise. Every other entry must be
// stored or deflated, unpack to exactly its listed size with a matching CRC-32, hold at
// least one byte and lie no deeper than allowed, within the unpacked limit; one that does
// not fails the archive, as do an archive with no end record or a damaged directory, and
// one without any entry taken. Each file is written to a temporary file beside it; only
// when every entry passed is the file system synced once, every target checked again and
// every file renamed into place, in archive order. A failure (a full disk included) removes
// the temporary files and the folders made for them and leaves every existing file as it
// was. Returns whether the archive was taken.
bool extractPresetArchive (juce::InputStream& archiveStream, const juce::File& targetFolder, const PresetArchiveOptions& options);

// As above, writing only the files that are missing or empty: files with content (a
// user's changed preset included) are kept, and count as taken.
bool extractMissingPresetFiles (juce::InputStream& archiveStream, const juce::File& targetFolder,
                                const juce::String& writtenLast = {});

// Whether the file is a regular file of zero bytes.
bool isEmptyRegularFile (const juce::File& file);
} // namespace qf
