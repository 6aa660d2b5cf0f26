#pragma once

#include "engine/platform/DesktopClipboard.h"
#include "presets/browser/PresetClipboard.h"

// The desktop's clipboard, shared by every instance in the process.
class SystemPresetClipboard final : public PresetClipboard
{
public:
    void copyText (const juce::String& text) override { desktop->copyText (text); }
    juce::String getText() const override { return desktop->getText(); }

private:
    juce::SharedResourcePointer<qf::platform::DesktopClipboard> desktop;
};
