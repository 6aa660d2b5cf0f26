#pragma once

#include <juce_core/juce_core.h>

// Word lists the random preset name is drawn from: one adjective and one noun.
extern const juce::StringArray presetNameAdjectives;
extern const juce::StringArray presetNameNouns;
