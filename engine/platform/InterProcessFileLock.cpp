#include "engine/platform/InterProcessFileLock.h"

#include <thread>

#if ! JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace qf::platform
{
#if JUCE_WINDOWS
// Not built here yet (LockFileEx): writers go on without the lock, as on a file system
// without locks.
InterProcessFileLock::InterProcessFileLock (const juce::File&, std::chrono::milliseconds)
    : file (-1)
{
}

InterProcessFileLock::~InterProcessFileLock() = default;
#else
namespace
{
enum class Attempt
{
    taken,
    takenByAnother,
    impossible
};

Attempt tryLock (int fd)
{
    for (;;)
    {
        if (::flock (fd, LOCK_EX | LOCK_NB) == 0)
            return Attempt::taken;

        if (errno == EWOULDBLOCK)
            return Attempt::takenByAnother;

        // ENOLCK, EOPNOTSUPP, EINVAL: a file system without locks.
        if (errno != EINTR)
            return Attempt::impossible;
    }
}
} // namespace

InterProcessFileLock::InterProcessFileLock (const juce::File& lockFile, std::chrono::milliseconds maxWait)
    // Reading is enough to lock, so a lock file that only another user may write still
    // serves. Never through a link, and never waiting on a pipe put in its place.
    : file (::open (lockFile.getFullPathName().toRawUTF8(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644))
{
    if (file < 0)
        return;

    const auto fd = static_cast<int> (file);
    const auto deadline = std::chrono::steady_clock::now() + maxWait;

    for (;;)
    {
        const auto attempt = tryLock (fd);

        if (attempt != Attempt::takenByAnother)
        {
            state = attempt == Attempt::taken ? State::held : State::unavailable;
            return;
        }

        if (std::chrono::steady_clock::now() >= deadline)
        {
            state = State::busy;
            return;
        }

        // A holder keeps it for one read and one rename, a few milliseconds; a try every
        // millisecond finds the gap between one holder's writes even when they come fast.
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
}

// Closing the file lets go of the lock.
InterProcessFileLock::~InterProcessFileLock()
{
    if (file >= 0)
        ::close (static_cast<int> (file));
}
#endif
} // namespace qf::platform
