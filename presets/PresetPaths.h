#pragma once

#include "engine/FolderContainment.h"

#include <juce_core/juce_core.h>

// Path rules that keep every write and every favourite inside the preset folder.
namespace qf
{
// True for a "/"-separated path that stays inside the folder it is resolved against: not
// absolute, no drive or stream colon, no backslash, and no part made only of dots and
// spaces (Windows trims trailing dots and spaces, so "..  " climbs like ".."). Empty
// parts are allowed; the empty path names the folder itself.
bool isContainedRelativePath (const juce::String& relativePath);

// The file that a contained relative path names below the folder; File() when the path is
// not contained or there is no folder. Unlike File::getChildFile, a leading "~" stays a name.
juce::File resolveContainedPath (const juce::File& folder, const juce::String& relativePath);

// The file that a typed preset name saves to: the name plus ".qfpreset" below the target
// folder, where "/" in the name makes sub-folders ("Foo/Bar" saves Bar in Foo). File()
// when the target folder lies outside the preset folder or the name could leave it.
juce::File makePresetSaveTarget (const juce::File& presetsFolder, const juce::File& targetFolder, const juce::String& typedName);
} // namespace qf
