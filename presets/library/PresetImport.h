#pragma once

#include "presets/library/PresetLibrary.h"

// What the browser's Import does with a chosen file. Message thread.
namespace presetImport
{
// The folder Import writes into: the selected folder, the folder of a selected preset, or
// the preset folder when nothing (or the favourites list) is selected.
juce::File findTargetFolder (const juce::String& selectedPath, const juce::File& presetsFolder);

// The folder an archive unpacks into: named after the archive without its extension,
// inside the target. File() when that name is no usable file name on this system (".zip",
// "..zip", " .zip") or the folder would lie outside the preset folder.
juce::File findArchiveFolder (const juce::File& archive, const juce::File& targetFolder, const juce::File& presetsFolder);

enum class ImportResult
{
    imported,
    // The file's name cannot name a preset or folder here; nothing was applied or written.
    unusableName,
    failed
};

// Imports the file by its extension, compared with letter case: ".zip" and ".ZIP" unpack
// into their own folder (files of the same names there replaced), ".qfpreset" is applied
// and saved into the target under its own name. Any other extension does nothing (failed).
ImportResult importFile (const juce::File& file, const juce::File& targetFolder, PresetLibrary& library);
} // namespace presetImport
