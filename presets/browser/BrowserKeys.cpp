/*
 * Matches a key code with no Shift, Ctrl or Alt held, and keeps a button from taking keyboard
 * focus.
 */
#include "presets/browser/BrowserKeys.h"

bool isUnmodifiedKey (const juce::KeyPress& key, int keyCode)
{
    const auto modifiers = key.getModifiers();
    return key.getKeyCode() == keyCode && ! (modifiers.isShiftDown() || modifiers.isCtrlDown() || modifiers.isAltDown());
}

void leaveKeyboardFocusAlone (juce::Button& button)
{
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
}
