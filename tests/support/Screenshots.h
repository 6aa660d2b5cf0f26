#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Writes a picture for a person to look at as a PNG file, making its folder when missing and
// replacing an older picture; false when it could not be written.
bool writePngFile (const juce::Image& image, const juce::File& file);

// Writes a picture of the component into the build's screenshot folder (the test target
// defines VEXMOOR_SCREENSHOT_FOLDER), for a person to look at.
void saveSnapshot (juce::Component& component, const juce::String& fileName);
