#include "engine/platform/AtomicFileWriter.h"

#include "engine/platform/TemporarySibling.h"

#include <algorithm>
#include <cstring>

#if JUCE_WINDOWS
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qf::platform
{
namespace
{
// What one look finds at a name.
enum class NameHolds
{
    nothing,
    regularFile,
    folder,
    other
};

// The few calls the writer needs from the system, each checked by its caller.
#if JUCE_WINDOWS
using NativeFile = HANDLE;
const NativeFile noFile = INVALID_HANDLE_VALUE;

// A read-only target stays as it is; other attributes and rights come from the folder.
struct KeptMode
{
    bool readOnly = false;
};

KeptMode findKeptMode (const juce::File& target)
{
    const auto attributes = GetFileAttributesW (target.getFullPathName().toWideCharPointer());
    return { attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
             (attributes & FILE_ATTRIBUTE_READONLY) != 0 };
}

// CREATE_NEW: the new name is ours alone, even if something lies in wait.
NativeFile createNewFile (const juce::File& file, const KeptMode&)
{
    return CreateFileW (file.getFullPathName().toWideCharPointer(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
}

bool writeAll (NativeFile file, const char* data, size_t size)
{
    size_t written = 0;

    while (written < size)
    {
        constexpr size_t largestWrite = 1 << 20;
        DWORD done = 0;

        if (WriteFile (file, data + written, static_cast<DWORD> (std::min (size - written, largestWrite)), &done, nullptr) == 0 ||
            done == 0)
            return false;

        written += done;
    }

    return true;
}

// A link (any reparse point) counts as another kind, never as what it leads to.
NameHolds lookAtName (const juce::File& file)
{
    const auto attributes = GetFileAttributesW (file.getFullPathName().toWideCharPointer());

    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? NameHolds::nothing : NameHolds::other;

    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
        return NameHolds::other;

    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? NameHolds::folder : NameHolds::regularFile;
}

bool syncToDisk (NativeFile file) { return FlushFileBuffers (file) != 0; }
bool closeFile (NativeFile file) { return CloseHandle (file) != 0; }
void removeFile (const juce::File& file) { DeleteFileW (file.getFullPathName().toWideCharPointer()); }

bool replaceFile (const juce::File& source, const juce::File& target)
{
    return MoveFileExW (source.getFullPathName().toWideCharPointer(), target.getFullPathName().toWideCharPointer(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}
#else
using NativeFile = int;
const NativeFile noFile = -1;

// Bytes the tests let through before writes fail as on a full disk; negative when unlimited.
std::atomic<juce::int64> bytesLeftForTesting { -1 };

// The permissions of the regular file being replaced, so a private preset stays private. A
// target without any write permission is read-only: it stays as it is, as a plain write
// into it would leave it. Links and other kinds are replaced, never looked through.
struct KeptMode
{
    bool readOnly = false;
    mode_t permissions = 0644;
    bool fromTarget = false;
};

KeptMode findKeptMode (const juce::File& target)
{
    struct stat info
    {
    };

    if (::lstat (target.getFullPathName().toRawUTF8(), &info) != 0 || ! S_ISREG (info.st_mode))
        return {};

    const auto permissions = static_cast<mode_t> (info.st_mode & 0777);
    return { (permissions & 0222) == 0, permissions, true };
}

// O_EXCL with O_NOFOLLOW: the new name is ours alone, even if something lies in wait. The
// kept permissions are set exactly, past the umask.
NativeFile createNewFile (const juce::File& file, const KeptMode& mode)
{
    const auto fd = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);

    if (fd >= 0 && mode.fromTarget && ::fchmod (fd, mode.permissions) != 0)
    {
        ::close (fd);
        ::unlink (file.getFullPathName().toRawUTF8());
        return -1;
    }

    return fd;
}

ssize_t writeSome (NativeFile fd, const char* data, size_t size)
{
    if (const auto left = bytesLeftForTesting.load(); left >= 0)
    {
        size = std::min (size, static_cast<size_t> (left));
        bytesLeftForTesting -= static_cast<juce::int64> (size);

        if (size == 0)
        {
            errno = ENOSPC;
            return -1;
        }
    }

    return ::write (fd, data, size);
}

bool writeAll (NativeFile fd, const char* data, size_t size)
{
    size_t written = 0;

    while (written < size)
    {
        const auto done = writeSome (fd, data + written, size - written);

        if (done < 0 && errno == EINTR)
            continue;

        if (done <= 0)
            return false;

        written += static_cast<size_t> (done);
    }

    return true;
}

// lstat: a link counts as another kind, never as what it leads to.
NameHolds lookAtName (const juce::File& file)
{
    struct stat info
    {
    };

    if (::lstat (file.getFullPathName().toRawUTF8(), &info) != 0)
        return errno == ENOENT ? NameHolds::nothing : NameHolds::other;

    if (S_ISREG (info.st_mode))
        return NameHolds::regularFile;

    return S_ISDIR (info.st_mode) ? NameHolds::folder : NameHolds::other;
}

bool syncToDisk (NativeFile fd) { return ::fsync (fd) == 0; }
bool closeFile (NativeFile fd) { return ::close (fd) == 0; }
void removeFile (const juce::File& file) { ::unlink (file.getFullPathName().toRawUTF8()); }

bool replaceFile (const juce::File& source, const juce::File& target)
{
    return std::rename (source.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
}
#endif

// Buffered writes to an open file that it closes. A failure sticks: every later write
// fails, so a caller that does not check each one still learns of it at the end.
class NativeFileOutputStream final : public juce::OutputStream
{
public:
    explicit NativeFileOutputStream (NativeFile openFile)
        : file (openFile)
    {
    }

    ~NativeFileOutputStream() override { closeOnce(); }

    void flush() override
    {
        healthy = healthy && writeAll (file, buffer.getData(), buffered);
        buffered = 0;
    }

    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return position; }

    bool write (const void* data, size_t size) override
    {
        // An empty block may come without any data at all.
        if (! healthy || size == 0)
            return healthy;

        position += static_cast<juce::int64> (size);

        if (buffered + size > bufferSize)
            flush();

        if (size >= bufferSize)
            healthy = healthy && writeAll (file, static_cast<const char*> (data), size);
        else if (healthy)
        {
            std::memcpy (buffer.getData() + buffered, data, size);
            buffered += size;
        }

        return healthy;
    }

    // Flushes what is buffered and syncs it to the disk unless the caller syncs later, then
    // closes: a full disk may show only when the data reaches it, at the sync or at the close.
    bool finish (bool syncFile)
    {
        flush();
        healthy = healthy && (! syncFile || syncToDisk (file));
        return closeOnce() && healthy;
    }

private:
    static constexpr size_t bufferSize = 64 * 1024;

    bool closeOnce()
    {
        const auto closed = file == noFile || closeFile (file);
        file = noFile;
        return closed;
    }

    NativeFile file;
    juce::HeapBlock<char> buffer { bufferSize };
    size_t buffered = 0;
    juce::int64 position = 0;
    bool healthy = true;

    JUCE_DECLARE_NON_COPYABLE (NativeFileOutputStream)
};
} // namespace

AtomicFileWriter::AtomicFileWriter (const juce::File& targetFile, Sync syncMode)
    : target (targetFile)
    , temporary (makeTemporarySibling (targetFile))
    , sync (syncMode)
{
    const auto mode = findKeptMode (targetFile);

    if (mode.readOnly)
        return;

    if (const auto file = createNewFile (temporary, mode); file != noFile)
        stream = std::make_unique<NativeFileOutputStream> (file);

    made = stream != nullptr;
}

AtomicFileWriter::~AtomicFileWriter()
{
    stream.reset();

    if (made && ! committed)
        removeFile (temporary);
}

bool AtomicFileWriter::closeTemporary()
{
    if (! closed)
    {
        auto* file = static_cast<NativeFileOutputStream*> (stream.get());
        closedWhole = file != nullptr && file->finish (sync == Sync::eachFile);
        closed = true;
        stream.reset();
    }

    return closedWhole;
}

bool AtomicFileWriter::isReadyToCommit() const
{
    if (! closedWhole || lookAtName (temporary) != NameHolds::regularFile || ! target.getParentDirectory().isDirectory())
        return false;

    const auto atTarget = lookAtName (target);
    return atTarget == NameHolds::nothing || (atTarget == NameHolds::regularFile && ! findKeptMode (target).readOnly);
}

bool AtomicFileWriter::commit()
{
    committed = closeTemporary() && replaceFile (temporary, target);
    return committed;
}

bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& content)
{
    AtomicFileWriter writer (target);
    auto* stream = writer.getStream();
    return stream != nullptr && stream->write (content.getData(), content.getSize()) && writer.commit();
}

#if ! JUCE_WINDOWS
void limitWritableBytesForTesting (juce::int64 bytes) { bytesLeftForTesting = bytes; }
#endif
} // namespace qf::platform
