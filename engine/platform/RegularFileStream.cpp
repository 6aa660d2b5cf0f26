/*
 * Opens files for reading only when they are regular and within a size cap. On POSIX, both openers
 * go through openChecked, which opens without blocking and checks kind, size and, for a look,
 * identity again on the open descriptor. RegularFileInputStream then owns the descriptor and reads
 * with pread from its own position, never past the size fstat gave.
 */
#include "engine/platform/RegularFileStream.h"

#if ! JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qf::platform
{
#if JUCE_WINDOWS
std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file, juce::int64 maximumSize)
{
    // Named pipes and devices live outside the file system's folders here.
    if (! file.existsAsFile() || file.getSize() > maximumSize)
        return nullptr;

    auto stream = std::make_unique<juce::FileInputStream> (file);
    // The length is checked again after opening, since the file may have grown between getSize and
    // the open.
    return stream->openedOk() && stream->getTotalLength() <= maximumSize ? std::move (stream) : nullptr;
}

std::unique_ptr<juce::InputStream> openLookedAtFile (const juce::File& file, const FileLook& look)
{
    // The look's size is the cap, so a file that has grown since the look is refused.
    return look.isRegularFile() && ! file.isSymbolicLink() ? openRegularFile (file, look.size) : nullptr;
}
#else
namespace
{
bool isRegularWithin (const struct stat& info, juce::int64 maximumSize)
{
    // A negative st_size is refused before the cast so that it cannot slip under the cap.
    return S_ISREG (info.st_mode) && info.st_size >= 0 && static_cast<juce::int64> (info.st_size) <= maximumSize;
}

class RegularFileInputStream final : public juce::InputStream
{
public:
    RegularFileInputStream (int openDescriptor, juce::int64 fileSize) noexcept
        : descriptor (openDescriptor)
        , size (fileSize)
    {
    }

    ~RegularFileInputStream() override { ::close (descriptor); }

    juce::int64 getTotalLength() override { return size; }
    juce::int64 getPosition() override { return position; }
    bool isExhausted() override { return ended || position >= size; }

    bool setPosition (juce::int64 newPosition) override
    {
        // A seek past the end clamps instead of failing, so the next read gives 0; for example,
        // with size 100, setPosition (150) leaves position at 100.
        position = juce::jlimit (juce::int64 { 0 }, size, newPosition);
        return true;
    }

    // Never past the size seen on opening, so a file that grows cannot feed us without end.
    int read (void* destination, int maxBytes) override
    {
        // wanted is the smaller of maxBytes and the bytes left, and a negative maxBytes gives 0;
        // for example, size 100, position 90 and maxBytes 64 give 10.
        const auto wanted = static_cast<size_t> (juce::jlimit (juce::int64 { 0 }, size - position, juce::int64 { maxBytes }));
        size_t filled = 0;

        while (filled < wanted)
        {
            // pread leaves the descriptor's own offset alone, so position is the only cursor.
            const auto got = ::pread (descriptor, static_cast<char*> (destination) + filled, wanted - filled,
                                      static_cast<off_t> (position + static_cast<juce::int64> (filled)));

            if (got < 0 && errno == EINTR)
                continue;

            // The file shrank or cannot be read: nothing more will come.
            if (got <= 0)
            {
                ended = true;
                break;
            }

            filled += static_cast<size_t> (got);
        }

        // A short read still advances by what arrived, and ended then makes isExhausted report the
        // end.
        position += static_cast<juce::int64> (filled);
        return static_cast<int> (filled);
    }

private:
    const int descriptor;
    const juce::int64 size;
    juce::int64 position = 0;
    bool ended = false;

    JUCE_DECLARE_NON_COPYABLE (RegularFileInputStream)
};

FileIdentity identityOf (const struct stat& info)
{
    return { static_cast<juce::uint64> (info.st_dev), static_cast<juce::uint64> (info.st_ino) };
}

// Non-blocking, in case the name was swapped for a pipe after a check: what is open is
// checked again.
std::unique_ptr<juce::InputStream> openChecked (const juce::String& path, int extraFlags, juce::int64 maximumSize,
                                                const FileIdentity* expected)
{
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | extraFlags);

    if (fd < 0)
        return nullptr;

    struct stat info
    {
    };

    if (::fstat (fd, &info) != 0 || ! isRegularWithin (info, maximumSize) ||
        (expected != nullptr && identityOf (info) != *expected))
    {
        ::close (fd);
        return nullptr;
    }

    return std::make_unique<RegularFileInputStream> (fd, static_cast<juce::int64> (info.st_size));
}
} // namespace

std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file, juce::int64 maximumSize)
{
    const auto path = file.getFullPathName();
    struct stat info
    {
    };

    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0 || ! isRegularWithin (info, maximumSize))
        return nullptr;

    return openChecked (path, 0, maximumSize, nullptr);
}

std::unique_ptr<juce::InputStream> openLookedAtFile (const juce::File& file, const FileLook& look)
{
    const auto path = file.getFullPathName();

    if (path.isEmpty() || ! look.isRegularFile())
        return nullptr;

    // With O_NOFOLLOW, open fails on a link at the name, and the identity check catches a swap
    // higher up the path.
    return openChecked (path, O_NOFOLLOW, look.size, &look.identity);
}
#endif
} // namespace qf::platform
