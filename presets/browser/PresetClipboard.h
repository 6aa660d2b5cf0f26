#pragma once

#include <juce_core/juce_core.h>

// The system clipboard as the browser's Copy and Paste use it; tests put a fake in its
// place. Message thread.
class PresetClipboard
{
public:
    virtual ~PresetClipboard() = default;

    virtual void copyText (const juce::String& text) = 0;
    virtual juce::String getText() const = 0;
};
