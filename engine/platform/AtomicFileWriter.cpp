#include "engine/platform/AtomicFileWriter.h"

#include "engine/platform/TemporarySibling.h"

#if ! JUCE_WINDOWS
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qf::platform
{
#if JUCE_WINDOWS
AtomicFileWriter::AtomicFileWriter (const juce::File& targetFile)
    : target (targetFile)
    , temporary (makeTemporarySibling (targetFile))
{
    if (auto file = std::make_unique<juce::FileOutputStream> (temporary); file->openedOk())
        stream = std::move (file);
}

AtomicFileWriter::~AtomicFileWriter()
{
    stream.reset();

    if (! committed)
        temporary.deleteFile();
}

bool AtomicFileWriter::commit()
{
    auto* file = static_cast<juce::FileOutputStream*> (stream.get());

    if (file == nullptr)
        return false;

    file->flush();
    const auto written = file->getStatus().wasOk();
    stream.reset();
    committed = written && temporary.moveFileTo (target);
    return committed;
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

bool writeAll (int fd, const char* data, size_t size)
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

// Buffered writes to an open descriptor that it closes. A failure sticks: every later
// write fails, so a caller that does not check each one still learns of it at the end.
class DescriptorOutputStream final : public juce::OutputStream
{
public:
    explicit DescriptorOutputStream (int openDescriptor)
        : descriptor (openDescriptor)
    {
    }

    ~DescriptorOutputStream() override { closeDescriptor(); }

    void flush() override
    {
        healthy = healthy && writeAll (descriptor, buffer.getData(), buffered);
        buffered = 0;
    }

    bool setPosition (juce::int64) override { return false; }
    juce::int64 getPosition() override { return position; }

    bool write (const void* data, size_t size) override
    {
        if (! healthy)
            return false;

        position += static_cast<juce::int64> (size);

        if (buffered + size > bufferSize)
            flush();

        if (size >= bufferSize)
            healthy = healthy && writeAll (descriptor, static_cast<const char*> (data), size);
        else if (healthy)
        {
            std::memcpy (buffer.getData() + buffered, data, size);
            buffered += size;
        }

        return healthy;
    }

    // Flushes what is buffered and syncs it to the disk, then closes: a full disk may show
    // only when the data reaches it, at the sync or at the close.
    bool finish()
    {
        flush();
        healthy = healthy && ::fsync (descriptor) == 0;
        return closeDescriptor() && healthy;
    }

private:
    static constexpr size_t bufferSize = 64 * 1024;

    bool closeDescriptor()
    {
        const auto closed = descriptor < 0 || ::close (descriptor) == 0;
        descriptor = -1;
        return closed;
    }

    int descriptor;
    juce::HeapBlock<char> buffer { bufferSize };
    size_t buffered = 0;
    juce::int64 position = 0;
    bool healthy = true;

    JUCE_DECLARE_NON_COPYABLE (DescriptorOutputStream)
};
} // namespace

AtomicFileWriter::AtomicFileWriter (const juce::File& targetFile)
    : target (targetFile)
    , temporary (makeTemporarySibling (targetFile))
{
    // O_EXCL with O_NOFOLLOW: the new name is ours alone, even if something lies in wait.
    const int fd = ::open (temporary.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);

    if (fd >= 0)
        stream = std::make_unique<DescriptorOutputStream> (fd);
}

AtomicFileWriter::~AtomicFileWriter()
{
    const auto made = stream != nullptr;
    stream.reset();

    if (made && ! committed)
        ::unlink (temporary.getFullPathName().toRawUTF8());
}

bool AtomicFileWriter::commit()
{
    auto* file = static_cast<DescriptorOutputStream*> (stream.get());

    committed = file != nullptr && file->finish() &&
                std::rename (temporary.getFullPathName().toRawUTF8(), target.getFullPathName().toRawUTF8()) == 0;
    return committed;
}

void limitWritableBytesForTesting (juce::int64 bytes) { bytesLeftForTesting = bytes; }
#endif

bool writeFileAtomically (const juce::File& target, const juce::MemoryBlock& content)
{
    AtomicFileWriter writer (target);
    auto* stream = writer.getStream();
    return stream != nullptr && stream->write (content.getData(), content.getSize()) && writer.commit();
}
} // namespace qf::platform
