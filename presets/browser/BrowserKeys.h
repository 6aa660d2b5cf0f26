#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// True for the key with none of Shift, Ctrl and Alt held: the browser and its columns leave
// every modified key to their parents.
bool isUnmodifiedKey (const juce::KeyPress& key, int keyCode);

// For owner-drawn buttons (the editor's, the browser's and its windows'): a click leaves the
// keyboard focus where it is (a list or the name field), and a later Return can never click
// them again, even when the focus falls back to them as the browser closes.
void leaveKeyboardFocusAlone (juce::Button& button);
