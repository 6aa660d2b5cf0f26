#pragma once

#include "engine/platform/FileLook.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace qf::platform
{
// A stream over a regular file (a link to one is followed) of at most maximumSize bytes,
// or null. As with readRegularFile, folders, pipes, devices and sockets are refused before
// and after opening and opening never waits for a writer; the stream reads only what is
// asked for, so a caller can look at a part of a large file. Its length is the size seen
// on opening; a file that shrinks while it is read ends it early: a read then gives less
// than asked for and the stream reports its end.
std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file, juce::int64 maximumSize);

// As above for the regular file that an earlier look found, no larger than it was then: a
// link at the name is never followed, and a file other than the one looked at (another
// device or inode, as when the name or a folder above it was swapped for a link) is
// refused. Without identities (Windows) only a link at the name is refused.
std::unique_ptr<juce::InputStream> openLookedAtFile (const juce::File& file, const FileLook& look);
} // namespace qf::platform
