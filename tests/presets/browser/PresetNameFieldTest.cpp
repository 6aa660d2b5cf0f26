#include "tests/presets/browser/CommandsFixture.h"

namespace
{
using juce::KeyPress;
using juce::ModifierKeys;

// A clipboard edit of "Gentle" with "ent" selected and "XY" on the clipboard, by a key or an
// item of the field's menu.
struct ClipboardEdit
{
    const char* what;
    std::function<void (juce::TextEditor&)> perform;
    const char* text;
    const char* clipboard;
};

std::function<void (juce::TextEditor&)> byKey (int code, int modifiers)
{
    return [code, modifiers] (juce::TextEditor& field) { EXPECT_TRUE (field.keyPressed (KeyPress (code, modifiers, 0))); };
}

std::function<void (juce::TextEditor&)> byMenu (int item)
{
    return [item] (juce::TextEditor& field) { field.performPopupMenuAction (item); };
}

const ClipboardEdit clipboardEdits[] {
    { "CtrlC", byKey ('c', ModifierKeys::commandModifier), "Gentle", "ent" },
    { "CtrlInsert", byKey (KeyPress::insertKey, ModifierKeys::commandModifier), "Gentle", "ent" },
    { "MenuCopy", byMenu (juce::StandardApplicationCommandIDs::copy), "Gentle", "ent" },
    { "CtrlX", byKey ('x', ModifierKeys::commandModifier), "Gle", "ent" },
    { "ShiftDelete", byKey (KeyPress::deleteKey, ModifierKeys::shiftModifier), "Gle", "ent" },
    { "MenuCut", byMenu (juce::StandardApplicationCommandIDs::cut), "Gle", "ent" },
    { "CtrlV", byKey ('v', ModifierKeys::commandModifier), "GXYle", "XY" },
    { "ShiftInsert", byKey (KeyPress::insertKey, ModifierKeys::shiftModifier), "GXYle", "XY" },
    { "MenuPaste", byMenu (juce::StandardApplicationCommandIDs::paste), "GXYle", "XY" },
};

void PrintTo (const ClipboardEdit& edit, std::ostream* out) { *out << edit.what; }

class PresetNameFieldClipboard : public CommandsFixture, public testing::WithParamInterface<ClipboardEdit>
{
};

// The field's cut, copy and paste use the browser's clipboard, never the framework's, and each
// is one undo step.
TEST_P (PresetNameFieldClipboard, GoesThroughTheBrowsersClipboard)
{
    const auto& edit = GetParam();
    makeCommandBrowser();
    press (saveButton);
    auto* window = commands().getSaveWindow();
    ASSERT_NE (window, nullptr);
    auto& field = window->getNameEditor();
    field.setText ("Gentle", false);
    field.setHighlightedRegion ({ 1, 4 });
    desktop.clipboardText = "XY";

    edit.perform (field);

    EXPECT_EQ (field.getText(), edit.text);
    EXPECT_EQ (desktop.clipboardText, edit.clipboard);
    // A copy leaves nothing to undo.
    field.keyPressed (KeyPress ('z', ModifierKeys::commandModifier, 0));
    EXPECT_EQ (field.getText(), "Gentle");
}

INSTANTIATE_TEST_SUITE_P (Edits, PresetNameFieldClipboard, testing::ValuesIn (clipboardEdits),
                          [] (const testing::TestParamInfo<ClipboardEdit>& info) { return std::string (info.param.what); });
} // namespace
