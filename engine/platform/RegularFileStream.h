#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qf::platform
{
// A stream over a regular file (a link to one is followed) of at most maximumSize bytes,
// or null. As with readRegularFile, folders, pipes, devices and sockets are refused before
// and after opening and opening never waits for a writer; the stream reads only what is
// asked for, so a caller can look at a part of a large file. Its length is the size seen
// on opening.
std::unique_ptr<juce::InputStream> openRegularFile (const juce::File& file, juce::int64 maximumSize);
} // namespace qf::platform
