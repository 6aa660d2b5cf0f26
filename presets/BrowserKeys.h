#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// True for the key with none of Shift, Ctrl and Alt held: the browser and its columns leave
// every modified key to their parents.
bool isUnmodifiedKey (const juce::KeyPress& key, int keyCode);

// For the owner-drawn buttons of the browser and its windows: a click leaves the keyboard
// focus where it is (the list or the name field), and Return can never click them again.
void leaveKeyboardFocusAlone (juce::Button& button);
