/*
 * Classifies one name with a single query, without following a link at the name. On Windows,
 * juce::File checks run with the link check first, so a link to a folder or file reports as a
 * link. Elsewhere, one lstat gives the kind, plus size, modification time and device/inode
 * identity, which are filled only for regular files.
 */
#include "engine/platform/FileLook.h"

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace qf::platform
{
#if JUCE_WINDOWS
FileLook lookAt (const juce::File& file)
{
    if (file.isSymbolicLink())
        return { FileLook::Kind::link, 0, {}, {} };

    if (file.isDirectory())
        return { FileLook::Kind::folder, 0, {}, {} };

    return file.existsAsFile() ? FileLook { FileLook::Kind::regularFile, file.getSize(), file.getLastModificationTime(), {} }
                               : FileLook {};
}
#else
FileLook lookAt (const juce::File& file)
{
    const auto path = file.getFullPathName();
    struct stat info
    {
    };

    // An empty path or a failed lstat, such as a missing name or a denied search, yields the
    // default look of kind missing.
    if (path.isEmpty() || ::lstat (path.toRawUTF8(), &info) != 0)
        return {};

    if (S_ISREG (info.st_mode))
    {
        // st_mtim holds seconds and nanoseconds, converted here to milliseconds; for example, 12 s
        // and 345678901 ns give 12345 ms.
        const auto milliseconds = static_cast<juce::int64> (info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
        return { FileLook::Kind::regularFile,
                 static_cast<juce::int64> (info.st_size),
                 juce::Time (milliseconds),
                 { static_cast<juce::uint64> (info.st_dev), static_cast<juce::uint64> (info.st_ino) } };
    }

    if (S_ISDIR (info.st_mode))
        return { FileLook::Kind::folder, 0, {}, {} };

    return { S_ISLNK (info.st_mode) ? FileLook::Kind::link : FileLook::Kind::other, 0, {}, {} };
}
#endif
} // namespace qf::platform
