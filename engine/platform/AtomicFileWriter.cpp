#include "engine/platform/AtomicFileWriter.h"

#include "engine/platform/TemporarySibling.h"

#if ! JUCE_WINDOWS
#include <cerrno>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qf::platform
{
#if JUCE_WINDOWS
bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& content)
{
    juce::TemporaryFile temporary (target, makeTemporarySibling (target));

    if (! temporary.getFile().replaceWithData (content.getData(), content.getSize()))
        return false;

    return temporary.overwriteTargetFileWithTemporary();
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
