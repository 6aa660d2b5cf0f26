#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// Extracts a ZIP archive of presets into the folder, in archive order, writing only the
// files that are missing: files already there (a user's changed preset included) are
// kept. Entries that would land outside the folder and symbolic-link entries are never
// written, and an archive the framework's reader cannot open safely is refused whole.
// Stops at the first entry that fails; returns whether every entry was handled.
bool extractMissingPresetFiles (juce::InputStream& archiveStream, const juce::File& targetFolder);
} // namespace qf
