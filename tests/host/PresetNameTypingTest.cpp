#include "tests/clap/ClapTestHost.h"
#include "tests/clap/X11ParentWindow.h"
#include "tests/host/LoadedPlugin.h"
#include "tests/support/DisplayInput.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/XErrors.h"

#include <gtest/gtest.h>

namespace
{
using namespace std::chrono_literals;

// Points of the editor at 900 x 300 (unit 9) that the user clicks.
const juce::Point<int> presetBar { 450, 22 };
const juce::Point<int> browserSaveButton { 81, 30 };

// The browser's 250 ms fade-in and the editor's opening, with room for a loaded machine: a
// click before either has ended would miss.
constexpr int fadeInMilliseconds = 1000;
constexpr int openingMilliseconds = 500;

// What the user types into the save window, and the preset file it must leave.
struct Typing
{
    const char* what;
    std::function<void (DisplayInput&)> keys;
    const char* savedFile; // null: nothing may be saved
};

// Test names say what the case is; the arguments print as that too.
void PrintTo (const Typing& typing, std::ostream* out) { *out << typing.what; }

const Typing typings[] {
    { "EditedNameSavedWithReturn",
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
      "Xy-z.qfpreset" },
    { "EscapeCancels",
      [] (DisplayInput& input)
      {
          input.type ("Never");
          input.press ("Escape");
      },
      nullptr },
};

// Opens the browser from the preset bar, presses its Save Preset and types.
void saveThroughTheEditor (DisplayInput& input, juce::Point<int> editorOnScreen, const Typing& typing)
{
    const auto click = [&] (juce::Point<int> point) { input.click (editorOnScreen.x + point.x, editorOnScreen.y + point.y); };

    click (presetBar);
    input.wait (fadeInMilliseconds);
    click (browserSaveButton);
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
        expected.add ("User/" + juce::String (typing.savedFile));

    expected.sort (false);
    input.wait (200);

    for (int waited = 200; waited < 2000 && presetFilesIn (presetsFolder) != expected; waited += 50)
        input.wait (50);

    EXPECT_EQ (presetFilesIn (presetsFolder).joinIntoString (", ").toStdString(), expected.joinIntoString (", ").toStdString());
}

// Where the host leaves the X input focus after a click into the plug-in's window.
enum class HostFocus
{
    whereTheClickPutIt,
    backOnItsOwnWindow
};

const char* focusName (HostFocus focus)
{
    return focus == HostFocus::whereTheClickPutIt ? "FocusWhereTheClickPutIt" : "HostKeepsTheFocus";
}

void PrintTo (HostFocus focus, std::ostream* out) { *out << focusName (focus); }

using TypingCase = std::tuple<Typing, HostFocus>;

std::string caseName (const testing::TestParamInfo<TypingCase>& info)
{
    return std::string (std::get<0> (info.param).what) + "_" + focusName (std::get<1> (info.param));
}

const auto typingCases = testing::Combine (testing::ValuesIn (typings),
                                           testing::Values (HostFocus::whereTheClickPutIt, HostFocus::backOnItsOwnWindow));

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

    std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->setSize (900, 300);
    MessageLoop::runFor (openingMilliseconds);

    if (hostFocus == HostFocus::backOnItsOwnWindow)
        input.returnFocusAfterClicksTo (reinterpret_cast<unsigned long> (editor->getPeer()->getNativeHandle()));

    saveThroughTheEditor (input, editor->getScreenPosition(), typing);
    expectSaved (input, dataFolder.getPresetsFolder(), before, typing);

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
    ClapTestHost host;
    ASSERT_TRUE (host.isLoaded()) << host.getError();
    host.getRecordingHost().offerEventLoop (true, true);

    X11ParentWindow parent (900, 300);
    ASSERT_TRUE (parent.isOpen());
    auto plugin = host.createPlugin();
    ASSERT_NE (plugin, nullptr);
    const auto before = presetFilesIn (dataFolder.getPresetsFolder());

    const auto* p = &plugin->get();
    const auto* gui = static_cast<const clap_plugin_gui_t*> (plugin->getExtension (CLAP_EXT_GUI));
    ASSERT_NE (gui, nullptr);
    ASSERT_TRUE (gui->create (p, CLAP_WINDOW_API_X11, false));
    ASSERT_TRUE (gui->set_size (p, 900, 300));
    const auto window = parent.getClapWindow();
    ASSERT_TRUE (gui->set_parent (p, &window));
    ASSERT_TRUE (gui->show (p));

    auto& loop = host.getRecordingHost().getEventLoop();
    DisplayInput input ([&] (int milliseconds) { loop.pump (*p, std::chrono::milliseconds (milliseconds)); });
    ASSERT_TRUE (input.isOpen());
    input.wait (openingMilliseconds);

    if (hostFocus == HostFocus::backOnItsOwnWindow)
        input.returnFocusAfterClicksTo (window.x11);

    // The host's window sits at the screen's top left corner.
    saveThroughTheEditor (input, {}, typing);
    expectSaved (input, dataFolder.getPresetsFolder(), before, typing);

    gui->destroy (p);
    loop.pump (*p, 100ms);
}

INSTANTIATE_TEST_SUITE_P (Keys, TypingThroughClap, typingCases, caseName);
} // namespace
