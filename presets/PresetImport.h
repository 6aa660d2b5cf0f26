#pragma once

#include "presets/PresetLibrary.h"

// What the browser's Import does with a chosen file. Message thread.
namespace presetImport
{
// The folder Import writes into: the selected folder, the folder of a selected preset, or
// the preset folder when nothing (or the favourites list) is selected.
juce::File findTargetFolder (const juce::String& selectedPath, const juce::File& presetsFolder);

// The folder an archive unpacks into: named after the archive without its extension,
// inside the target. File() when that name is empty, starts with a dot or could leave the
// preset folder (".zip", "..zip", a backslash or a colon in the name).
juce::File findArchiveFolder (const juce::File& archive, const juce::File& targetFolder, const juce::File& presetsFolder);

// Imports the file by its extension, compared with letter case: ".zip" and ".ZIP" unpack
// into their own folder (files of the same names there replaced), ".qfpreset" is applied
// and saved into the target under its own name. Anything else does nothing. True when
// something was imported.
bool importFile (const juce::File& file, const juce::File& targetFolder, PresetLibrary& library);
} // namespace presetImport
