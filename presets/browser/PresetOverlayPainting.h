#pragma once

#include "presets/browser/PresetBrowserColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Drawing shared by the save and delete windows: both dim the browser and show a framed
// panel with invisible buttons painted over.
namespace presetOverlay
{
void paintBackdropAndPanel (juce::Graphics& g, juce::Rectangle<float> panel, float unit, const PresetBrowserColours& colours);

// A rounded button face and its centred label.
void paintButton (juce::Graphics& g, const juce::Button& button, float unit, juce::Colour fill, juce::Colour labelColour,
                  const juce::String& label);
} // namespace presetOverlay
