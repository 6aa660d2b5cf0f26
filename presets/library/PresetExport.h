#pragma once

#include "engine/formats/ZipArchiveCheck.h"

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// What the browser's Export writes. Message thread.
namespace presetExport
{
// The entries of a folder's archive, each file looked at once when it was planned.
struct FolderArchivePlan
{
    struct Entry
    {
        juce::File file;
        juce::String storedName;
        juce::int64 size = 0;
        juce::Time modified;
    };

    std::vector<Entry> entries;
    qf::ZipArchiveLimits limits;
};

// The files below the folder at every depth, in the order found, that are regular files we
// may read and are not reached through a symbolic link (pipes, devices and sockets are left
// out and never opened), each named by its path relative to the folder with "/" between
// the parts and carrying the file's modification time. Nothing when they pass the limits
// an import accepts (count, unpacked total, name length), so the user is not asked for a
// destination of an archive that cannot be imported again. Opens no file.
std::optional<FolderArchivePlan> planFolderArchive (const juce::File& folder, const qf::ZipArchiveLimits& limits = {});

// Streams the planned files as a ZIP archive without compression to a temporary file
// beside the target, reading each through the regular-file reader no larger than planned,
// and renames it onto the target only when every write, the flush and the close worked and
// the import's check accepts the archive. Returns whether the target now holds it; on
// failure the target is as it was.
bool writeFolderArchive (const FolderArchivePlan& plan, const juce::File& target);
} // namespace presetExport
