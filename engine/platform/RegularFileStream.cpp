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
    return stream->openedOk() && stream->getTotalLength() <= maximumSize ? std::move (stream) : nullptr;
}
#else
namespace
{
bool isRegularWithin (const struct stat& info, juce::int64 maximumSize)
{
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
    bool isExhausted() override { return position >= size; }

    bool setPosition (juce::int64 newPosition) override
    {
        position = juce::jlimit (juce::int64 { 0 }, size, newPosition);
        return true;
    }

    // Never past the size seen on opening, so a file that grows cannot feed us without end.
    int read (void* destination, int maxBytes) override
    {
        const auto wanted = static_cast<size_t> (juce::jlimit (juce::int64 { 0 }, size - position, juce::int64 { maxBytes }));
        size_t filled = 0;

        while (filled < wanted)
        {
            const auto got = ::pread (descriptor, static_cast<char*> (destination) + filled, wanted - filled,
                                      static_cast<off_t> (position + static_cast<juce::int64> (filled)));

            if (got < 0 && errno == EINTR)
                continue;

            if (got <= 0)
                break;

            filled += static_cast<size_t> (got);
        }

        position += static_cast<juce::int64> (filled);
        return static_cast<int> (filled);
    }

private:
    const int descriptor;
    const juce::int64 size;
    juce::int64 position = 0;

    JUCE_DECLARE_NON_COPYABLE (RegularFileInputStream)
};
} // namespace

std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file, juce::int64 maximumSize)
{
    const auto path = file.getFullPathName();
    struct stat info
    {
    };

    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0 || ! isRegularWithin (info, maximumSize))
        return nullptr;

    // Non-blocking, in case the name was swapped for a pipe after the check above.
    const int fd = ::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);

    if (fd < 0)
        return nullptr;

    if (::fstat (fd, &info) != 0 || ! isRegularWithin (info, maximumSize))
    {
        ::close (fd);
        return nullptr;
    }

    return std::make_unique<RegularFileInputStream> (fd, static_cast<juce::int64> (info.st_size));
}
#endif
} // namespace qf::platform
