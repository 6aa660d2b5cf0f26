#pragma once

#include "engine/platform/AtomicFileWriter.h"

// For its lifetime the disk fills up after this many more bytes of the plug-in's file
// writes: the write that passes the mark is cut short and fails with "no space left".
class ScopedFullDisk final
{
public:
    explicit ScopedFullDisk (juce::int64 bytesLeft = 0) { qf::platform::limitWritableBytesForTesting (bytesLeft); }
    ~ScopedFullDisk() { qf::platform::limitWritableBytesForTesting (-1); }

    JUCE_DECLARE_NON_COPYABLE (ScopedFullDisk)
};
