#pragma once

#include "engine/platform/FileNameRules.h"

#include <juce_core/juce_core.h>

namespace qf
{
// What a preset archive's stored entry name means, the one reading that the browser's
// Export and every unpacking (Import, first run, download) share. "\" separates like "/"
// (archives made on Windows do so), which is why no usable name holds one.
struct ArchiveEntryName
{
    enum class Kind
    {
        // A preset or other file, written at relativePath.
        file,
        // A folder entry ("Bass/"): folders are made for the files in them.
        folder,
        // A name the browser hides (a part starting with a dot, as macOS's "__MACOSX/._x"
        // side entries): not content, neither exported nor unpacked.
        hidden,
        // A name no import may write (it climbs, is absolute, has an empty part or a part the
        // system or the browser cannot take): the whole archive is refused.
        unusable
    };

    Kind kind = Kind::unusable;
    // For a file: its "/"-separated path below the folder the archive unpacks into.
    juce::String relativePath;
};

ArchiveEntryName readArchiveEntryName (const juce::String& storedName,
                                       platform::FileNameRules rules = platform::getSystemFileNameRules());
} // namespace qf
