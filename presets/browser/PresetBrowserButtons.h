#pragma once

#include <juce_core/juce_core.h>

// The browser strip's nine buttons; a button's component ID is its index as decimal text.
enum PresetBrowserButton
{
    copyButton,
    pasteButton,
    importButton,
    exportButton,
    deleteButton,
    saveButton,
    downloadButton,
    cancelButton,
    closeButton,
    numPresetBrowserButtons
};

// Labels at construction, in index order (Copy and Paste are drawn as icons).
extern const juce::StringArray presetButtonLabels;

// Tooltips in index order; Close has none, so the list stops one short.
extern const juce::StringArray presetButtonTooltips;

// Labels that Export and Delete switch between as folders and single presets are chosen.
namespace presetButtonTexts
{
extern const juce::String exportFolder;
extern const juce::String exportPreset;
extern const juce::String deleteFolder;
extern const juce::String deletePreset;
} // namespace presetButtonTexts
