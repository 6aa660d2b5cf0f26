#pragma once

#include "engine/formats/ZipArchiveCheck.h"

#include <juce_core/juce_core.h>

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

    // The entry of this path, if any, is written after all others: its presence then says
    // that the rest is in place.
    juce::String writtenLast;
};

// Extracts a ZIP archive of presets into the folder, in archive order, reading entry names
// as readArchiveEntryName does. An archive with a name no import may write (it would land
// outside the folder, or holds a part this system or the browser cannot take) or with a
// symbolic-link entry is refused whole before anything is written, as is one the
// framework's reader cannot open safely; folder and hidden entries are passed over. An
// entry whose place below the folder is taken by a link or a folder fails the archive when
// replacing files and is passed over otherwise. Each file is written whole to a temporary
// file beside it and moved into place, so a link at its name is replaced, never followed,
// and a write that fails (a full disk) leaves the old file as it was. Stops at the first
// entry that fails or passes the unpacked limit; returns whether every entry was handled.
// Creates the folder only when a file is written.
bool extractPresetArchive (juce::InputStream& archiveStream, const juce::File& targetFolder, const PresetArchiveOptions& options);

// As above, writing only the files that are missing or empty: files with content (a
// user's changed preset included) are kept.
bool extractMissingPresetFiles (juce::InputStream& archiveStream, const juce::File& targetFolder,
                                const juce::String& writtenLast = {});

// Whether the file is a regular file of zero bytes.
bool isEmptyRegularFile (const juce::File& file);
} // namespace qf
