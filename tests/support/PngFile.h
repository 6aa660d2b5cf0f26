#pragma once

#include <juce_graphics/juce_graphics.h>

// Writes a picture for a person to look at as a PNG file, making its folder when missing and
// replacing an older picture; false when it could not be written.
bool writePngFile (const juce::Image& image, const juce::File& file);
