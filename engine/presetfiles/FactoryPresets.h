#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// Fills the preset folder from the archive built into the plug-in when the factory
// presets are missing ("Factory/Sidechained.qfpreset", file or folder, marks them as
// present). Only missing or empty files are written, each whole or not at all and never
// through a symbolic link, and the marker is written last, so it is there only when every
// file before it was written. With the marker present, files the user deleted stay
// deleted, but empty files (left by a write that failed on a full disk) are mended. A
// leftover "__MACOSX" folder is removed afterwards. An empty folder path does nothing.
// Instances created on several threads at once unpack one after the other; other
// processes see each file either missing or complete, so every instance that finds the
// marker reads the whole default preset.
void unpackFactoryPresets (const juce::File& presetsFolder);
} // namespace qf
