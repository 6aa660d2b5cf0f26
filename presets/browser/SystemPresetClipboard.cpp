/*
 * Copies text to and reads text from the desktop clipboard through the framework's
 * SystemClipboard.
 */
#include "presets/browser/SystemPresetClipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

void SystemPresetClipboard::copyText (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); }

juce::String SystemPresetClipboard::getText() const { return juce::SystemClipboard::getTextFromClipboard(); }
