#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// True for the key with none of Shift, Ctrl and Alt held: the browser and its columns leave
// every modified key to their parents.
bool isUnmodifiedKey (const juce::KeyPress& key, int keyCode);
