#pragma once

#include <juce_core/juce_core.h>

// What the browser's Export writes. Message thread.
namespace presetExport
{
// The plain files below the folder at every depth, in the order found. Symbolic links, and
// everything reached through one, are left out, so an export never reads outside it.
juce::Array<juce::File> findFilesToExport (const juce::File& folder);

// Writes those files as a ZIP archive without compression; each entry is named by its path
// relative to the folder with "/" between the parts and carries the file's modification time.
bool writeFolderArchive (const juce::File& folder, juce::OutputStream& out);
} // namespace presetExport
