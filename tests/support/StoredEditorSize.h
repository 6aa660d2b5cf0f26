#pragma once

#include <juce_core/juce_core.h>

#include <utility>

// Width and height as a settings file holds them; zeros when it holds none.
using StoredSize = std::pair<int, int>;

// The editor size the settings file holds as soon as it holds the expected one, or after
// five seconds whatever it holds then: the plug-in writes the file on a background thread
// once a drag pauses.
StoredSize waitForStoredEditorSize (const juce::File& settingsFile, StoredSize expected);
