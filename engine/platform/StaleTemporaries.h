#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace qf::platform
{
struct StaleTemporaryLimits
{
    // A temporary file last written this long ago belongs to no live write: even the largest
    // import renames its files seconds after their last write.
    juce::RelativeTime minimumAge = juce::RelativeTime::hours (1.0);

    // Folder levels below the folder that are looked into.
    int maxFolderDepth = 0;

    // Names looked at in all; the rest waits for the next sweep.
    int maxNames = 100000;
};

struct StaleTemporarySweepResult
{
    int namesLookedAt = 0;
    int filesRemoved = 0;
};

// Removes the temporary files that atomic writes left when their process died before the
// rename: regular files named exactly as makeTemporarySibling names them, last modified at
// least minimumAge ago, in the folder (which may be a link) and the visible folders below
// it, down to maxFolderDepth levels. No link is followed or removed, no folder removed, and
// hidden folders are not entered. Stops early once shouldStop returns true (asked between
// names) or maxNames names were looked at.
StaleTemporarySweepResult removeStaleTemporaries (const juce::File& folder, const StaleTemporaryLimits& limits,
                                                  const std::function<bool()>& shouldStop);
} // namespace qf::platform
