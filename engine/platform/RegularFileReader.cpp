#include "engine/platform/RegularFileReader.h"

#if ! JUCE_WINDOWS
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qf::platform
{
#if JUCE_WINDOWS
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t maximumSize)
{
    // Named pipes and devices live outside the file system's folders here.
    if (! file.existsAsFile() || file.getSize() > static_cast<juce::int64> (maximumSize))
        return std::nullopt;

    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return std::nullopt;

    juce::MemoryBlock content;
    stream.readIntoMemoryBlock (content, static_cast<juce::pointer_sized_int> (maximumSize + 1));

    if (content.getSize() > maximumSize)
        return std::nullopt;

    return content;
}
#else
namespace
{
bool isSmallRegularFile (const struct stat& info, size_t maximumSize)
{
    return S_ISREG (info.st_mode) && info.st_size >= 0 && static_cast<unsigned long long> (info.st_size) <= maximumSize;
}

class ScopedDescriptor final
{
public:
    explicit ScopedDescriptor (int fd) noexcept
        : descriptor (fd)
    {
    }

    ~ScopedDescriptor()
    {
        if (descriptor >= 0)
            ::close (descriptor);
    }

    int get() const noexcept { return descriptor; }

private:
    const int descriptor;

    JUCE_DECLARE_NON_COPYABLE (ScopedDescriptor)
};
} // namespace

std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t maximumSize)
{
    const auto path = file.getFullPathName();
    struct stat info
    {
    };

    if (path.isEmpty() || ::stat (path.toRawUTF8(), &info) != 0 || ! isSmallRegularFile (info, maximumSize))
        return std::nullopt;

    // Non-blocking, in case the name was swapped for a pipe after the check above.
    const ScopedDescriptor fd (::open (path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));

    if (fd.get() < 0 || ::fstat (fd.get(), &info) != 0 || ! isSmallRegularFile (info, maximumSize))
        return std::nullopt;

    // One byte more than the size seen tells a file that grew while it was read.
    const auto expectedSize = static_cast<size_t> (info.st_size);
    juce::MemoryBlock content (expectedSize + 1);
    size_t filled = 0;

    while (filled < content.getSize())
    {
        const auto got = ::read (fd.get(), static_cast<char*> (content.getData()) + filled, content.getSize() - filled);

        if (got == 0)
            break;

        if (got < 0)
        {
            if (errno == EINTR)
                continue;

            return std::nullopt;
        }

        filled += static_cast<size_t> (got);
    }

    if (filled > expectedSize)
        return std::nullopt;

    content.setSize (filled);
    return content;
}
#endif
} // namespace qf::platform
