#pragma once

#include <juce_core/juce_core.h>

namespace qf::platform
{
// The names a file system takes for one file or folder. Linux (posix) takes any bytes but "/" and
// the zero byte; Windows also refuses the characters < > : " | ? *, names ending in a dot
// or a space (it cuts them off) and its device names (CON, NUL, COM1 ..., with or without
// an extension). A backslash is refused under both: Windows cannot hold it and archives
// take it for a separator, so a name holding one would not come back from an export.
enum class FileNameRules
{
    posix,
    windows
};

// The rules of the system this build runs on.
FileNameRules getSystemFileNameRules() noexcept;

// True for a single name (no "/" or backslash) that the rules allow and that the browser can show:
// not empty and not hidden (no leading dot) once trimmed, no line break or other control
// character, and at most 255 bytes (UTF-8 on Linux, UTF-16 units on Windows). A name made
// only of dots and spaces therefore never passes, on any system.
bool isUsableFileName (const juce::String& name, FileNameRules rules);

// True when every "/"-separated part of the path is a usable file name, so the path is
// relative, climbs nowhere and has no empty part.
bool isUsableRelativePath (const juce::String& path, FileNameRules rules);

// The file a relative path ("/"-separated; empty parts are dropped) names below the
// folder. Unlike
// File::getChildFile, a leading "~" stays a name and never means the home folder.
juce::File getFileBelow (const juce::File& folder, const juce::String& relativePath);
} // namespace qf::platform
