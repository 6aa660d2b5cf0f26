#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace qf
{
// Whether the bytes are well-formed UTF-8: no stray or missing continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8 (const void* data, size_t numBytes) noexcept;

// The text of the bytes up to the first zero byte (or of all of them), or nothing when
// those bytes are not well-formed UTF-8. Every text that arrives as bytes from outside
// becomes a juce::String here: the framework's string reads invalid input out of bounds.
std::optional<juce::String> makeStringFromUtf8 (const void* data, size_t numBytes);
} // namespace qf
