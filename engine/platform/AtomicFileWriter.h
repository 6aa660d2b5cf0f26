#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qf::platform
{
// Streams new content to a new hidden file with a unique name beside the target, then
// renames it onto the target. Readers, in this process or another, see the old file or the
// complete new one, never a part; a symbolic link at the target is replaced, never
// followed. A regular file replaced keeps its permissions (a private file stays private);
// a read-only one (no write permission for anyone) is not replaced. Every write, the flush to the disk and the close are checked
// before the rename; on any failure, and when the writer goes without a commit, the temporary file is removed and the target left
// as it was.
class AtomicFileWriter final
{
public:
    // Whether the writer syncs the new content before its rename, or its caller syncs the
    // file system once for many writers (AtomicFileBatch).
    enum class Sync
    {
        eachFile,
        byCaller
    };

    explicit AtomicFileWriter (const juce::File& target, Sync sync = Sync::eachFile);
    ~AtomicFileWriter();

    // Null when the target is read-only or the temporary file could not be made. Writes are buffered; once one fails,
    // every later one fails too, and so does the commit.
    juce::OutputStream* getStream() const noexcept { return stream.get(); }

    // The file the stream writes to, for a look back at the content after a flush of the
    // stream and before the commit.
    const juce::File& getTemporaryFile() const noexcept { return temporary; }

    // Flushes and closes the temporary file (syncing it unless the caller syncs) and frees
    // the stream; returns whether it holds everything written. The commit calls it when the
    // caller has not.
    bool closeTemporary();

    // Whether the commit's rename can be foreseen to succeed: the temporary file was closed
    // whole and is still there, the target's folder is a folder, and the target is missing or
    // a regular file the writer may replace. A link, a folder or any other kind of file at the
    // target is not, though the rename would replace a link: for callers that replace regular
    // files only.
    bool isReadyToCommit() const;

    // Returns whether the target now holds everything written.
    bool commit();

private:
    const juce::File target;
    const juce::File temporary;
    const Sync sync;
    std::unique_ptr<juce::OutputStream> stream;
    bool made = false;
    bool closed = false;
    bool closedWhole = false;
    bool committed = false;

    JUCE_DECLARE_NON_COPYABLE (AtomicFileWriter)
};

// The whole content at once, through the writer above.
bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& content);

#if ! JUCE_WINDOWS
// For tests: from now on writes fail, as on a full disk, once this many more bytes were
// written by any file; a negative count lifts the limit.
void limitWritableBytesForTesting (juce::int64 bytes);
#endif
} // namespace qf::platform
