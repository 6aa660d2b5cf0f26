#pragma once

#include <juce_core/juce_core.h>

namespace qf::platform
{
// Which file a name led to: device and inode on Linux, zero where the system gives none.
struct FileIdentity
{
    juce::uint64 device = 0;
    juce::uint64 inode = 0;

    bool operator== (const FileIdentity& other) const noexcept { return device == other.device && inode == other.inode; }
    bool operator!= (const FileIdentity& other) const noexcept { return ! operator== (other); }
};

// What one look at a name finds. A link at the name is reported as a link and never
// followed; links among the folders above it are, as everywhere in path lookup.
struct FileLook
{
    enum class Kind
    {
        missing,
        regularFile,
        folder,
        link,
        other // pipes, devices, sockets
    };

    Kind kind = Kind::missing;
    juce::int64 size = 0;
    juce::Time modified;
    FileIdentity identity;

    bool isRegularFile() const noexcept { return kind == Kind::regularFile; }
    bool isFolder() const noexcept { return kind == Kind::folder; }
};

// One query of the file system (lstat), so a listing costs one look per name.
FileLook lookAt (const juce::File& file);
} // namespace qf::platform
