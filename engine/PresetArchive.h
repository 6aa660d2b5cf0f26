#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// Extracts a ZIP archive of presets into the folder, in archive order, writing only the
// files that are missing: files already there (a user's changed preset included) are
// kept. Entries that would land outside the folder, symbolic-link entries, and entries
// whose path below the folder meets a symbolic link (the file itself or a folder on the
// way, dangling or not) are never written; the folder itself may be a link. Each file is
// written under a temporary name and renamed into place, so readers never see half a file.
// The entry named writtenLast, if any, comes after all others: its presence then says that
// the rest is in place. Stops at the first entry that fails; returns whether every entry
// was handled. An archive the framework's reader cannot open safely is refused whole.
bool extractMissingPresetFiles (juce::InputStream& archiveStream, const juce::File& targetFolder,
                                const juce::String& writtenLast = {});
} // namespace qf
