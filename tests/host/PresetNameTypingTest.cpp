#include "tests/host/EditorsOnDisplay.h"
#include "tests/host/LoadedPlugin.h"
#include "tests/support/DisplayInput.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/XErrors.h"

#include <gtest/gtest.h>

namespace
{
// Points of the editor at 900 x 300 (unit 9) that the user clicks.
const juce::Point<int> presetBar { 450, 22 };
const juce::Point<int> browserSaveButton { 81, 30 };
const juce::Point<int> browserDeleteButton { 81, 60 };
const juce::Point<int> nextPresetArrow { 571, 22 };

// The browser's 250 ms fade-in, with room for a loaded machine: a click before it has ended
// would miss.
constexpr int fadeInMilliseconds = 1000;

using Held = DisplayInput::Held;

// What the user types into a window of the browser, and the preset file it must leave.
struct Typing
{
    const char* what;
    juce::Point<int> windowButton;
    std::function<void (DisplayInput&)> keys;
    const char* savedFile; // in the preset folder; null: nothing may be saved
};

// Test names say what the case is; the arguments print as that too.
void PrintTo (const Typing& typing, std::ostream* out) { *out << typing.what; }

// The keys with which the lists behind a window would move and load presets.
void pressListKeys (DisplayInput& input)
{
    for (const auto* key : { "Down", "Down", "Next", "Up", "Prior", "Down" })
        input.press (key);
}

const Typing typings[] {
    { "EditedNameSavedWithReturn", browserSaveButton,
      [] (DisplayInput& input)
      {
          input.type ("Xy zw"); // replaces the selected proposal
          input.press ("BackSpace");
          input.press ("Left");
          input.press ("Left");
          input.press ("Delete");
          input.type ("-");
          input.press ("Return");
      },
      "Factory/Xy-z.qfpreset" },
    { "EveryEditingKey", browserSaveButton,
      [] (DisplayInput& input)
      {
          input.type ("abc");
          input.press ("Home");
          input.press ("Delete"); // bc
          input.press ("End");
          input.press ("BackSpace"); // b
          input.type ("xyz");
          input.press ("Left", Held::shift);
          input.press ("Left", Held::shift);
          input.press ("x", Held::control); // bx, yz on the clipboard
          input.press ("v", Held::control);
          input.press ("v", Held::control); // bxyzyz
          input.press ("a", Held::control);
          input.press ("c", Held::control); // bxyzyz on the clipboard
          input.press ("Right");
          input.press ("z", Held::control); // undoes the second paste: bxyz
          input.press ("End");
          input.press ("v", Held::control); // bxyzbxyzyz
          input.press ("Return");
      },
      "Factory/bxyzbxyzyz.qfpreset" },
    { "ListKeysStayInTheField", browserSaveButton,
      [] (DisplayInput& input)
      {
          input.type ("Kept");
          pressListKeys (input);
          input.press ("Return");
      },
      "Factory/Kept.qfpreset" },
    { "EscapeCancels", browserSaveButton,
      [] (DisplayInput& input)
      {
          input.type ("Never");
          pressListKeys (input);
          input.press ("Escape");
      },
      nullptr },
    { "ListKeysUnderTheDeleteWindow", browserDeleteButton,
      [] (DisplayInput& input)
      {
          pressListKeys (input);
          input.press ("BackSpace");
          input.press ("Escape");
      },
      nullptr },
};

// Loads the next preset with the preset bar's arrow and opens the browser, which selects it in
// its list and gives that list the focus, so that the list behind the window has rows to move
// to and the window targets the preset's folder; then tells the caller, presses the window's
// button and types.
void typeThroughTheEditor (DisplayInput& input, juce::Point<int> editorOnScreen, const Typing& typing,
                           const std::function<void()>& presetLoaded)
{
    const auto click = [&] (juce::Point<int> point) { input.click (editorOnScreen.x + point.x, editorOnScreen.y + point.y); };

    click (nextPresetArrow);
    input.wait (100);
    presetLoaded();
    click (presetBar);
    input.wait (fadeInMilliseconds);
    click (typing.windowButton);
    typing.keys (input);
}

juce::StringArray presetFilesIn (const juce::File& folder)
{
    juce::StringArray names;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*.qfpreset"))
        names.add (file.getRelativePathFrom (folder));

    names.sort (false);
    return names;
}

// Runs the loop until the folder holds what the typing must leave, for at most two seconds on
// a loaded machine; a case that must save nothing still runs it for a while.
void expectSaved (DisplayInput& input, const juce::File& presetsFolder, const juce::StringArray& before, const Typing& typing)
{
    auto expected = before;

    if (typing.savedFile != nullptr)
        expected.add (typing.savedFile);

    expected.sort (false);
    input.wait (200);

    for (int waited = 200; waited < 2000 && presetFilesIn (presetsFolder) != expected; waited += 50)
        input.wait (50);

    EXPECT_EQ (presetFilesIn (presetsFolder).joinIntoString (", ").toStdString(), expected.joinIntoString (", ").toStdString());
}

// Where the host puts the X input focus around a click into the plug-in's window.
enum class HostFocus
{
    whereTheClickPutIt,
    backOnItsOwnWindow,
    ownWindowWhileTheButtonIsDown
};

const char* focusName (HostFocus focus)
{
    switch (focus)
    {
        case HostFocus::whereTheClickPutIt: return "FocusWhereTheClickPutIt";
        case HostFocus::backOnItsOwnWindow: return "HostKeepsTheFocus";
        case HostFocus::ownWindowWhileTheButtonIsDown: return "HostTakesTheFocusOnPress";
    }

    return "";
}

void steerFocus (DisplayInput& input, HostFocus focus, unsigned long hostWindow)
{
    if (focus == HostFocus::backOnItsOwnWindow)
        input.returnFocusAfterClicksTo (hostWindow);
    else if (focus == HostFocus::ownWindowWhileTheButtonIsDown)
        input.takeFocusOnPressTo (hostWindow);
}

void PrintTo (HostFocus focus, std::ostream* out) { *out << focusName (focus); }

using TypingCase = std::tuple<Typing, HostFocus>;

std::string caseName (const testing::TestParamInfo<TypingCase>& info)
{
    return std::string (std::get<0> (info.param).what) + "_" + focusName (std::get<1> (info.param));
}

const auto typingCases =
    testing::Combine (testing::ValuesIn (typings), testing::Values (HostFocus::whereTheClickPutIt, HostFocus::backOnItsOwnWindow,
                                                                    HostFocus::ownWindowWhileTheButtonIsDown));

class TypingThroughVst3 : public testing::TestWithParam<TypingCase>
{
protected:
    TypingThroughVst3() { countAndIgnoreXErrors(); }
};

TEST_P (TypingThroughVst3, ReachesTheSaveWindowsNameField)
{
    const auto& [typing, hostFocus] = GetParam();
    const TemporaryDataFolder dataFolder;
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 256);
    ASSERT_NE (instance, nullptr);
    const auto before = presetFilesIn (dataFolder.getPresetsFolder());

    DisplayInput input ([] (int milliseconds) { MessageLoop::runFor (milliseconds); });
    ASSERT_TRUE (input.isOpen());

    auto editor = showVst3Editor (*instance);
    ASSERT_NE (editor, nullptr);

    steerFocus (input, hostFocus, reinterpret_cast<unsigned long> (editor->getPeer()->getNativeHandle()));
    const auto parameters = [&instance]
    {
        std::vector<float> values;

        for (const auto* parameter : instance->getParameters())
            values.push_back (parameter->getValue());

        return values;
    };
    std::vector<float> parametersBefore;

    typeThroughTheEditor (input, editor->getScreenPosition(), typing, [&] { parametersBefore = parameters(); });
    expectSaved (input, dataFolder.getPresetsFolder(), before, typing);
    // No key reached a list: no preset was loaded.
    EXPECT_EQ (parameters(), parametersBefore);

    // The plug-in's view detaches with the editor, before the window goes.
    editor.reset();
    MessageLoop::runFor (100);
    instance.reset();
}

INSTANTIATE_TEST_SUITE_P (Keys, TypingThroughVst3, typingCases, caseName);

class TypingThroughClap : public testing::TestWithParam<TypingCase>
{
};

TEST_P (TypingThroughClap, ReachesTheSaveWindowsNameField)
{
    const auto& [typing, hostFocus] = GetParam();
    const TemporaryDataFolder dataFolder;
    ClapEditorOnDisplay editor;
    editor.open();
    ASSERT_FALSE (HasFatalFailure());
    const auto before = presetFilesIn (dataFolder.getPresetsFolder());

    DisplayInput input ([&] (int milliseconds) { editor.pump (milliseconds); });
    ASSERT_TRUE (input.isOpen());

    steerFocus (input, hostFocus, editor.getHostWindow());
    const auto* p = &editor.getPlugin();
    const auto* params = static_cast<const clap_plugin_params_t*> (editor.getTestPlugin().getExtension (CLAP_EXT_PARAMS));
    ASSERT_NE (params, nullptr);
    const auto parameters = [p, params]
    {
        std::vector<double> values;

        for (uint32_t index = 0; index < params->count (p); ++index)
        {
            clap_param_info_t info {};
            double value = 0.0;

            if (params->get_info (p, index, &info) && params->get_value (p, info.id, &value))
                values.push_back (value);
        }

        return values;
    };
    std::vector<double> parametersBefore;

    // The host's window sits at the screen's top left corner.
    typeThroughTheEditor (input, {}, typing, [&] { parametersBefore = parameters(); });
    expectSaved (input, dataFolder.getPresetsFolder(), before, typing);
    // No key reached a list: no preset was loaded.
    EXPECT_EQ (parameters(), parametersBefore);
}

INSTANTIATE_TEST_SUITE_P (Keys, TypingThroughClap, typingCases, caseName);
} // namespace
