#pragma once

#include <juce_core/juce_core.h>

// Points the machine-wide data folder at a new temporary folder for its lifetime, so
// that no test touches a real user's or the machine's folders.
class TemporaryDataFolder final
{
public:
    TemporaryDataFolder();
    ~TemporaryDataFolder();

    const juce::File& getFolder() const noexcept { return folder; }
    juce::File getPresetsFolder() const { return folder.getChildFile ("Quillfen/Vexmoor/Presets"); }
    juce::File getSettingsFile() const { return folder.getChildFile ("Quillfen/Vexmoor/Vexmoor_globals.txt"); }

private:
    juce::File folder;
    juce::String previousValue;
    bool hadPreviousValue = false;

    JUCE_DECLARE_NON_COPYABLE (TemporaryDataFolder)
};
