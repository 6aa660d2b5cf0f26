#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// Fills the preset folder from the archive built into the plug-in when the factory
// presets are missing ("Factory/Sidechained.qfpreset", file or folder, marks them as
// present). Only missing files are written; a "__MACOSX" folder is removed afterwards.
// An empty folder path does nothing.
void unpackFactoryPresets (const juce::File& presetsFolder);
} // namespace qf
