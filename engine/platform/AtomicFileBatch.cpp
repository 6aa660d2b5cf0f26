#include "engine/platform/AtomicFileBatch.h"

#include <algorithm>

#if JUCE_LINUX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qf::platform
{
namespace
{
// Where the system cannot sync a whole file system for an ordinary user, each file is synced.
#if JUCE_LINUX
constexpr auto writerSync = AtomicFileWriter::Sync::byCaller;
#else
constexpr auto writerSync = AtomicFileWriter::Sync::eachFile;
#endif
} // namespace

AtomicFileBatch::AtomicFileBatch() = default;

AtomicFileBatch::~AtomicFileBatch()
{
#if JUCE_LINUX
    for (const auto& fileSystem : fileSystems)
        ::close (fileSystem.second);
#endif
}

bool AtomicFileBatch::add (const juce::File& target, const juce::MemoryBlock& content)
{
    if (! watchFileSystemOf (target.getParentDirectory()))
        return false;

    auto writer = std::make_unique<AtomicFileWriter> (target, writerSync);
    auto* stream = writer->getStream();
    const auto written = stream != nullptr && (content.isEmpty() || stream->write (content.getData(), content.getSize())) &&
                         writer->closeTemporary();

    writers.push_back (std::move (writer));
    return written;
}

bool AtomicFileBatch::commit()
{
    // Every target is looked at before the first rename, so that no failure foreseen at a
    // later one leaves earlier ones done.
    if (! syncFileSystems() ||
        ! std::all_of (writers.begin(), writers.end(), [] (const auto& writer) { return writer->isReadyToCommit(); }))
        return false;

    for (auto& writer : writers)
        if (! writer->commit())
            return false;

    return true;
}

#if JUCE_LINUX
bool AtomicFileBatch::watchFileSystemOf (const juce::File& folder)
{
    struct stat info;
    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0)
        return false;

    const auto device = static_cast<juce::uint64> (info.st_dev);

    for (const auto& fileSystem : fileSystems)
        if (fileSystem.first == device)
            return true;

    const auto descriptor = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;

    fileSystems.emplace_back (device, descriptor);
    return true;
}

// syncfs reports the write-back errors of the file system since the folder was opened.
bool AtomicFileBatch::syncFileSystems()
{
    for (const auto& fileSystem : fileSystems)
        if (::syncfs (fileSystem.second) != 0)
            return false;

    return true;
}
#else
bool AtomicFileBatch::watchFileSystemOf (const juce::File&) { return true; }
bool AtomicFileBatch::syncFileSystems() { return true; }
#endif
} // namespace qf::platform
