#pragma once

#include <juce_core/juce_core.h>

namespace qf::platform
{
enum class FolderMade
{
    existed,
    created,
    // A link or another kind of file holds the name; it is never followed.
    notAFolder,
    failed
};

// Makes the folder, whose parent exists, unless one is there already. A folder that another
// thread or process made between the look and the creation counts as there, as it is what
// was asked for.
FolderMade makeFolder (const juce::File& folder);

// Makes the folder and any missing folders above it, each as makeFolder does; returns
// whether it is a folder now.
bool makeFolderWithParents (const juce::File& folder);
} // namespace qf::platform
