#pragma once

#include "presets/browser/PresetClipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The save window's name field: its cut, copy and paste keys and menu items go through the
// browser's clipboard instead of the framework's, whose X11 copy only the message thread
// answers, and a host may block that thread waiting for the answer. Message thread only.
class PresetNameField final : public juce::TextEditor
{
public:
    // Asked at every cut, copy and paste, so a clipboard put in place later is the one used.
    using ClipboardSource = std::function<PresetClipboard&()>;

    explicit PresetNameField (ClipboardSource clipboardSource);

    // Message thread: the field's keys.
    bool keyPressed (const juce::KeyPress& key) override;

    // Message thread: an item of the field's right-click menu.
    void performPopupMenuAction (int menuItemID) override;

private:
    enum class ClipboardEdit
    {
        none,
        cut,
        copy,
        paste
    };

    static ClipboardEdit editForKey (const juce::KeyPress& key);
    static ClipboardEdit editForMenuItem (int menuItemID);

    void perform (ClipboardEdit edit);

    ClipboardSource clipboard;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetNameField)
};
