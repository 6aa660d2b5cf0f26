#pragma once

#include "engine/formats/FolderContainment.h"
#include "engine/platform/FileNameRules.h"

#include <juce_core/juce_core.h>

// Path rules that keep every write and every favourite inside the preset folder.
namespace qf
{
// True for a "/"-separated path that stays inside the folder it is resolved against: not
// absolute and no part made only of dots and spaces (Windows trims trailing dots and
// spaces, so "..  " climbs like ".."); under Windows rules also no backslash (a second
// separator) and no drive or stream colon. Empty parts are allowed; the empty path names
// the folder itself.
bool isContainedRelativePath (const juce::String& relativePath,
                              platform::FileNameRules rules = platform::getSystemFileNameRules());

// The file that a contained relative path names below the folder; File() when the path is
// not contained or there is no folder. Unlike File::getChildFile, a leading "~" stays a name.
juce::File resolveContainedPath (const juce::File& folder, const juce::String& relativePath);

// True when a typed preset name can become a preset file: every "/"-separated part, the
// last one with ".qfpreset" added, is a usable file name under the rules. So an empty
// name, an empty or hidden part ("Foo/", "Foo//Bar", ".x") and ".." are refused.
bool isUsablePresetName (const juce::String& typedName, platform::FileNameRules rules);

// The file that a typed preset name saves to: the name plus ".qfpreset" below the target
// folder, where "/" in the name makes sub-folders ("Foo/Bar" saves Bar in Foo). File()
// when the target folder lies outside the preset folder or the name is not usable.
juce::File makePresetSaveTarget (const juce::File& presetsFolder, const juce::File& targetFolder, const juce::String& typedName,
                                 platform::FileNameRules rules = platform::getSystemFileNameRules());
} // namespace qf
