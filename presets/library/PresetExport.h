#pragma once

#include "engine/formats/ZipArchiveCheck.h"
#include "engine/platform/FileLook.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What the browser's Export writes. Message thread.
namespace presetExport
{
// A file to export, looked at once before the user chooses where.
struct PlannedFile
{
    juce::File file;
    // Its name in the archive, or in the chosen folder.
    juce::String storedName;
    // The regular file found there: its size, modification time and identity.
    qf::platform::FileLook look;
};

// The entries of a folder's archive.
struct FolderArchivePlan
{
    std::vector<PlannedFile> entries;
    qf::ZipArchiveLimits limits;
};

// The files below the folder at every depth, in the order found, that are regular files we
// may read and are not reached through a symbolic link (pipes, devices and sockets are left
// out and never opened) or hidden (the browser does not show them), each named by its path
// relative to the folder with "/" between the parts and carrying the file's modification
// time. Nothing when they pass the limits an import accepts (count, unpacked total, name
// length), one is empty or one has a name the import would not write back as it is
// (readArchiveEntryName), so the user is not asked for a destination of an archive that
// cannot be imported again whole. Opens no file.
std::optional<FolderArchivePlan> planFolderArchive (const juce::File& folder, const qf::ZipArchiveLimits& limits = {});

// Opens a planned file for reading: the very file that was planned (a link swapped in for
// it or for a folder above it is refused), no larger than planned. Null when it is not.
std::unique_ptr<juce::InputStream> openPlannedFile (const PlannedFile& planned);

using PlannedFileOpener = std::function<std::unique_ptr<juce::InputStream> (const PlannedFile&)>;

// Streams the planned files as a ZIP archive without compression to a temporary file
// beside the target, each opened by the opener only when it is read, and renames it onto
// the target only when every file could be opened and read to its end, every write, the
// flush and the close worked and the import's check accepts the archive. A file that
// shrinks or fails while it is read ends the export. Returns whether the target now holds
// the archive; on failure the target is as it was and no temporary file stays.
bool writeFolderArchive (const FolderArchivePlan& plan, const juce::File& target,
                         const PlannedFileOpener& openFile = openPlannedFile);

// A single preset to copy as it is: a regular file (not a link) no larger than an import
// reads, stored under its own name. Nothing for anything else.
std::optional<PlannedFile> planPresetCopy (const juce::File& preset);

// Copies the planned preset, the very file planned and read to its end, whole to the target
// through the atomic writer. Returns whether the target now holds it.
bool writePresetCopy (const PlannedFile& preset, const juce::File& target);
} // namespace presetExport
