/*
 * Defines the text tables that the browser strip reads by button index: labels for all nine
 * buttons, tooltips for every button but Close, and the alternate Export and Delete labels.
 */
#include "presets/browser/PresetBrowserButtons.h"

namespace presetButtonTexts
{
// exportFolder and deleteFolder match the labels at indices 3 and 4, so a selected folder needs no
// change of text.
const juce::String exportFolder ("Export Folder As Zip");
const juce::String exportPreset ("Export Single Preset");
const juce::String deleteFolder ("Delete Folder");
const juce::String deletePreset ("Delete Preset");
} // namespace presetButtonTexts

// Entry i labels button i of PresetBrowserButton, so adding a button means adding its label at the
// same place.
const juce::StringArray presetButtonLabels ("Copy To Clipboard", "Paste From Clipboard", "Import Preset / Zip",
                                            "Export Folder As Zip", "Delete Folder", "Save Preset", "Download Factory Content",
                                            "Cancel", "Close");

// Eight entries, from Copy to Cancel, in enum order; a lookup at Close's index falls past the end.
const juce::StringArray presetButtonTooltips (
    "Copies current state of the plugin to the system clipboard.", "Paste contents of the system clipboard to the plugin.",
    "Opens a native file chooser to select a single preset, or a zip file containing presets. The zip will be unzipped to the "
    "current selected folder.",
    "Opens a native file chooser to select a destination, then exports currently selected folder (as a zip) or single preset.",
    "Deletes currently selected folder or preset.",
    "Saves current state of the plugin to the selected folder. You will get the opportunity to name the preset in the next "
    "step.",
    "Downloads the factory preset package and installs it to the appropriate location. (Approximately 280mb of data transfer)",
    "Restore the plugin to its state before the browser was opened and close.");
