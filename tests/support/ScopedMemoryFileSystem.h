#pragma once

#include <juce_core/juce_core.h>

// A memory file system of the given size mounted on the folder for the lifetime; only root
// may mount, so tests that need one skip elsewhere.
class ScopedMemoryFileSystem final
{
public:
    ScopedMemoryFileSystem (const juce::File& folder, const char* size);
    ~ScopedMemoryFileSystem();

    bool isMounted() const noexcept { return mounted; }

    // Mounts it again with the new size, its content kept.
    bool resize (const char* size) const;

    // Mounts it again read-only, its content kept.
    bool makeReadOnly() const;

private:
    const juce::String mountPoint;
    const juce::String sizeOption;
    bool mounted = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedMemoryFileSystem)
};
