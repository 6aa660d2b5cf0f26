#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// Whether the file name ends in ".qfpreset", in any letter case.
bool hasPresetExtension (const juce::File& file);

// Every visible preset file below the folder, at any depth, sorted by full path with
// letter case ignored. Symbolic links are not followed, so a link loop cannot trap the
// search, and a depth guard bounds what a deep tree costs.
juce::Array<juce::File> findPresetFilesBelow (const juce::File& folder);
} // namespace qf
