#pragma once

#include "presets/browser/PresetFileChooser.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The platform's own dialog, opened asynchronously: a plug-in must not run a modal loop of
// its own inside the host.
class NativePresetFileChooser final : public PresetFileChooser
{
public:
    void launch (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns, Mode mode,
                 Callback onChosen) override;

private:
    std::unique_ptr<juce::FileChooser> chooser;
};
