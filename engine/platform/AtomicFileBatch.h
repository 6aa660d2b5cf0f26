#pragma once

#include "engine/platform/AtomicFileWriter.h"

#include <vector>

namespace qf::platform
{
// Many regular files replaced together, at the cost of one sync: each new content goes to
// its own temporary file beside its target, every write and the close checked; the commit
// syncs each file system involved once, checks every target (its folder is a folder, and
// it is missing or a regular file the writer may replace) and only then renames the
// temporary files onto their targets, in the order they were added. A batch that fails
// before the renames, or goes without a commit, removes its temporary files and leaves
// every target as it was.
class AtomicFileBatch final
{
public:
    AtomicFileBatch();
    ~AtomicFileBatch();

    // Writes the content beside the target (whose folder exists); false when the temporary
    // file could not be made or a write or the close failed.
    bool add (const juce::File& target, const juce::MemoryBlock& content);

    // Returns whether every target now holds its new content. A target found not ready stops
    // the batch before any rename; a rename that fails all the same (the file system changed
    // in between) stops the renames there, and those before it stay done.
    bool commit();

    bool isEmpty() const noexcept { return writers.empty(); }

private:
    bool watchFileSystemOf (const juce::File& folder);
    bool syncFileSystems();

    std::vector<std::unique_ptr<AtomicFileWriter>> writers;

    // Open folders, one per file system written to, opened before the first write there so
    // that their sync reports every write-back error since.
    std::vector<std::pair<juce::uint64, int>> fileSystems;

    JUCE_DECLARE_NON_COPYABLE (AtomicFileBatch)
};
} // namespace qf::platform
