#pragma once

#include "presets/browser/PresetClipboard.h"

// The desktop's clipboard, through the framework.
class SystemPresetClipboard final : public PresetClipboard
{
public:
    void copyText (const juce::String& text) override;
    juce::String getText() const override;
};
