#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

namespace qf::platform
{
// A new hidden file name beside the target, for content that is then renamed onto it.
// Unique across the threads and processes that write at the same time, and short whatever
// the target is called: a name that fits the file system must not fail because the name
// of its temporary file would not.
juce::File makeTemporarySibling (const juce::File& target);

// Whether the name (UTF-8 bytes) is exactly one makeTemporarySibling makes: ".qf-", 1 to 16
// lowercase hexadecimal digits, "-", 1 to 10 decimal digits, ".tmp".
bool isTemporarySiblingName (std::string_view name) noexcept;
} // namespace qf::platform
