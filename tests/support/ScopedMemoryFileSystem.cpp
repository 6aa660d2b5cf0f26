/*
 * Mounts a size-limited tmpfs over the folder, needing mount privileges; mounted records success
 * so the destructor only detaches its own mount.
 */
#include "tests/support/ScopedMemoryFileSystem.h"

#include <sys/mount.h>

ScopedMemoryFileSystem::ScopedMemoryFileSystem (const juce::File& folder, const char* size)
    : mountPoint (folder.getFullPathName())
    , sizeOption (juce::String ("size=") + size)
{
    mounted = ::mount ("tmpfs", mountPoint.toRawUTF8(), "tmpfs", 0, sizeOption.toRawUTF8()) == 0;
}

ScopedMemoryFileSystem::~ScopedMemoryFileSystem()
{
    // MNT_DETACH unmounts lazily, so it succeeds even while files below are still open.
    if (mounted)
        ::umount2 (mountPoint.toRawUTF8(), MNT_DETACH);
}

bool ScopedMemoryFileSystem::resize (const char* size) const
{
    return ::mount ("tmpfs", mountPoint.toRawUTF8(), "tmpfs", MS_REMOUNT, (juce::String ("size=") + size).toRawUTF8()) == 0;
}

bool ScopedMemoryFileSystem::makeReadOnly() const
{
    // Remounted read-only with the size option given at construction.
    return ::mount ("tmpfs", mountPoint.toRawUTF8(), "tmpfs", MS_REMOUNT | MS_RDONLY, sizeOption.toRawUTF8()) == 0;
}
