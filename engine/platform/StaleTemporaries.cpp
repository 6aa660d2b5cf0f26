#include "engine/platform/StaleTemporaries.h"

#include "engine/platform/TemporarySibling.h"

#if JUCE_WINDOWS
#include "engine/platform/FileLook.h"
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qf::platform
{
namespace
{
class Sweep final
{
public:
    Sweep (const StaleTemporaryLimits& sweepLimits, const std::function<bool()>& stop)
        : limits (sweepLimits)
        , shouldStop (stop)
        , newestStale (juce::Time::getCurrentTime() - sweepLimits.minimumAge)
    {
    }

#if JUCE_WINDOWS
    // Names are read one at a time, never listed whole.
    void sweepFolder (const juce::File& folder, int depthLeft)
    {
        for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        {
            if (! takeName())
                return;

            const auto child = entry.getFile();
            const auto name = child.getFileName();
            const auto look = lookAt (child);

            if (look.isRegularFile() && isTemporarySiblingName (name.toRawUTF8()) && look.modified <= newestStale)
                result.filesRemoved += child.deleteFile() ? 1 : 0;
            else if (look.isFolder() && depthLeft > 0 && ! name.startsWithChar ('.'))
                sweepFolder (child, depthLeft - 1);
        }
    }
#else
    // The folder is open as `descriptor`, which this closes. Every look and removal is made
    // relative to it, so no name on the way is looked up again.
    void sweepFolder (int descriptor, int depthLeft)
    {
        auto* const folder = ::fdopendir (descriptor);

        if (folder == nullptr)
        {
            ::close (descriptor);
            return;
        }

        while (const auto* entry = ::readdir (folder))
        {
            const std::string_view name (entry->d_name);

            if (name == "." || name == "..")
                continue;

            if (! takeName())
                break;

            if (isTemporarySiblingName (name))
                removeIfStale (::dirfd (folder), entry->d_name);
            else if (depthLeft > 0 && name.front() != '.' && (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN))
                enter (::dirfd (folder), entry->d_name, depthLeft - 1);
        }

        ::closedir (folder);
    }

    // O_NOFOLLOW: a link to a folder is not entered; O_DIRECTORY: nor is anything but a folder.
    void enter (int parent, const char* name, int depthLeft)
    {
        if (const auto child = ::openat (parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); child >= 0)
            sweepFolder (child, depthLeft);
    }

    // Only a regular file, looked at without following a link, and never a folder: unlinkat
    // without AT_REMOVEDIR cannot remove one.
    void removeIfStale (int parent, const char* name)
    {
        struct stat info
        {
        };

        if (::fstatat (parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0 || ! S_ISREG (info.st_mode))
            return;

        const auto modified = juce::Time (static_cast<juce::int64> (info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000);

        if (modified <= newestStale && ::unlinkat (parent, name, 0) == 0)
            ++result.filesRemoved;
    }
#endif

    StaleTemporarySweepResult result;

private:
    bool takeName()
    {
        if (result.namesLookedAt >= limits.maxNames || shouldStop())
            return false;

        ++result.namesLookedAt;
        return true;
    }

    const StaleTemporaryLimits& limits;
    const std::function<bool()>& shouldStop;
    const juce::Time newestStale;
};
} // namespace

StaleTemporarySweepResult removeStaleTemporaries (const juce::File& folder, const StaleTemporaryLimits& limits,
                                                  const std::function<bool()>& shouldStop)
{
    Sweep sweep (limits, shouldStop);

    if (folder == juce::File())
        return sweep.result;

#if JUCE_WINDOWS
    if (folder.isDirectory())
        sweep.sweepFolder (folder, limits.maxFolderDepth);
#else
    // The folder itself may be a link the user made.
    if (const auto descriptor = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        descriptor >= 0)
        sweep.sweepFolder (descriptor, limits.maxFolderDepth);
#endif

    return sweep.result;
}
} // namespace qf::platform
