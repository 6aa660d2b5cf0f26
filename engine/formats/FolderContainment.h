#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// True when the file lies below the folder and no folder between them is a symbolic link,
// so that writing it cannot land outside the folder. The folder itself may be a link.
bool isInsideFolder (const juce::File& folder, const juce::File& file);
} // namespace qf
