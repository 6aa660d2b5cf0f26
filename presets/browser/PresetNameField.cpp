/*
 * Turns cut, copy and paste, whether pressed as keys or picked from the right-click menu, into one
 * of three edits and runs them against the clipboard returned by the source. Any other key or menu
 * item goes to the framework's TextEditor unchanged. Copying happens first and needs a selection;
 * cut and paste then change the text only when the field is editable.
 */
#include "presets/browser/PresetNameField.h"

PresetNameField::PresetNameField (ClipboardSource clipboardSource)
    : clipboard (std::move (clipboardSource))
{
}

bool PresetNameField::keyPressed (const juce::KeyPress& key)
{
    // Command+C, Command+X and Command+V each map to an edit, and so do Command+Insert,
    // Shift+Delete and Shift+Insert; every other key returns none.
    const auto edit = editForKey (key);

    if (edit == ClipboardEdit::none)
        return juce::TextEditor::keyPressed (key);

    perform (edit);
    // A clipboard key is consumed even when nothing is selected or the field is read-only, so the
    // framework never acts on it.
    return true;
}

void PresetNameField::performPopupMenuAction (int menuItemID)
{
    const auto edit = editForMenuItem (menuItemID);

    if (edit == ClipboardEdit::none)
        juce::TextEditor::performPopupMenuAction (menuItemID);
    else
        perform (edit);
}

// The keys of the framework's own text editors.
PresetNameField::ClipboardEdit PresetNameField::editForKey (const juce::KeyPress& key)
{
    using juce::KeyPress;
    using juce::ModifierKeys;

    if (key == KeyPress ('c', ModifierKeys::commandModifier, 0) ||
        key == KeyPress (KeyPress::insertKey, ModifierKeys::commandModifier, 0))
        return ClipboardEdit::copy;

    if (key == KeyPress ('x', ModifierKeys::commandModifier, 0) ||
        key == KeyPress (KeyPress::deleteKey, ModifierKeys::shiftModifier, 0))
        return ClipboardEdit::cut;

    if (key == KeyPress ('v', ModifierKeys::commandModifier, 0) ||
        key == KeyPress (KeyPress::insertKey, ModifierKeys::shiftModifier, 0))
        return ClipboardEdit::paste;

    return ClipboardEdit::none;
}

PresetNameField::ClipboardEdit PresetNameField::editForMenuItem (int menuItemID)
{
    switch (menuItemID)
    {
        case juce::StandardApplicationCommandIDs::cut: return ClipboardEdit::cut;
        case juce::StandardApplicationCommandIDs::copy: return ClipboardEdit::copy;
        case juce::StandardApplicationCommandIDs::paste: return ClipboardEdit::paste;
        default: return ClipboardEdit::none;
    }
}

void PresetNameField::perform (ClipboardEdit edit)
{
    // For both cut and copy the selection is placed on the clipboard. Nothing is copied when the
    // selection is empty or the field shows a password character.
    const auto selected = getHighlightedText();

    if (edit != ClipboardEdit::paste && getPasswordCharacter() == 0 && selected.isNotEmpty())
        clipboard().copyText (selected);

    if (isReadOnly() || edit == ClipboardEdit::copy)
        return;

    // One undo step each, as the framework's own cut and paste.
    newTransaction();

    if (edit == ClipboardEdit::cut)
    {
        // The selection is already on the clipboard by this point, so cut() only has to remove it.
        cut();
        return;
    }

    const auto pasted = clipboard().getText();

    // An empty clipboard inserts nothing, which leaves the current selection in place.
    if (pasted.isNotEmpty())
        insertTextAtCaret (pasted);
}
