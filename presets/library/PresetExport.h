#pragma once

#include "engine/formats/ZipArchiveCheck.h"

#include <juce_core/juce_core.h>

#include <optional>

// What the browser's Export writes. Message thread.
namespace presetExport
{
// The plain files below the folder at every depth, in the order found. Symbolic links, and
// everything reached through one, are left out, so an export never reads outside it.
juce::Array<juce::File> findFilesToExport (const juce::File& folder);

// Those of the files that are regular files (pipes, devices and sockets are left out, and
// none is opened in a way that could wait), as a ZIP archive without compression; each
// entry is named by its path relative to the folder with "/" between the parts and carries
// the file's modification time. Nothing when the files pass the limits an import accepts
// (count, unpacked total) or the archive would not pass the import's check, so an export
// never writes an archive that cannot be imported again.
std::optional<juce::MemoryBlock> makeFolderArchive (const juce::File& folder, const qf::ZipArchiveLimits& limits = {});
} // namespace presetExport
