#include "engine/platform/AtomicFileWriter.h"

#include "engine/platform/TemporarySibling.h"

#include <algorithm>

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
#if JUCE_WINDOWS
namespace
{
bool writeAll (HANDLE file, const juce::MemoryBlock& content)
{
    const auto* data = static_cast<const char*> (content.getData());
    size_t written = 0;

    while (written < content.getSize())
    {
        constexpr size_t largestWrite = 1 << 20;
        const auto size = static_cast<DWORD> (std::min (content.getSize() - written, largestWrite));
        DWORD done = 0;

        if (WriteFile (file, data + written, size, &done, nullptr) == 0 || done == 0)
            return false;

        written += done;
    }

    return true;
}
} // namespace

bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& content)
{
    const auto temporary = makeTemporarySibling (target).getFullPathName();

    // CREATE_NEW: the new name is ours alone, even if something lies in wait.
    const auto file =
        CreateFileW (temporary.toWideCharPointer(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);

    if (file == INVALID_HANDLE_VALUE)
        return false;

    // A full disk may show only when the data reaches it, at the flush or at the close.
    const bool written = writeAll (file, content) && FlushFileBuffers (file) != 0;
    const bool closed = CloseHandle (file) != 0;

    if (written && closed &&
        MoveFileExW (temporary.toWideCharPointer(), target.getFullPathName().toWideCharPointer(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
        return true;

    DeleteFileW (temporary.toWideCharPointer());
    return false;
}
#else
namespace
{
// Bytes the tests let through before writes fail as on a full disk; negative when unlimited.
std::atomic<juce::int64> bytesLeftForTesting { -1 };

ssize_t writeSome (int fd, const char* data, size_t size)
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

bool writeAll (int fd, const juce::MemoryBlock& content)
{
    const auto* data = static_cast<const char*> (content.getData());
    size_t written = 0;

    while (written < content.getSize())
    {
        const auto done = writeSome (fd, data + written, content.getSize() - written);

        if (done < 0 && errno == EINTR)
            continue;

        if (done <= 0)
            return false;

        written += static_cast<size_t> (done);
    }

    return true;
}
} // namespace

bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& content)
{
    const auto temporary = makeTemporarySibling (target);
    const auto temporaryPath = temporary.getFullPathName().toStdString();

    // O_EXCL with O_NOFOLLOW: the new name is ours alone, even if something lies in wait.
    const int fd = ::open (temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);

    if (fd < 0)
        return false;

    // A full disk may show only when the data reaches it, at the flush or at the close.
    const bool written = writeAll (fd, content) && ::fsync (fd) == 0;
    const bool closed = ::close (fd) == 0;

    if (written && closed && std::rename (temporaryPath.c_str(), target.getFullPathName().toRawUTF8()) == 0)
        return true;

    ::unlink (temporaryPath.c_str());
    return false;
}

void limitWritableBytesForTesting (juce::int64 bytes) { bytesLeftForTesting = bytes; }
#endif
} // namespace qf::platform
