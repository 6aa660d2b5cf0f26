#include "tests/host/EditorsOnDisplay.h"
#include "tests/host/LoadedPlugin.h"
#include "tests/support/ClipboardPeer.h"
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
// The browser's fade-in, with room for a loaded machine.
constexpr int fadeInMilliseconds = 1000;

// Long enough for any loaded machine; an owner that answers only on the host's thread, which
// the test holds while it asks, never answers.
constexpr int answerTimeoutMilliseconds = 5000;

// The server thread's name (the plug-in's X11ClipboardServer::threadName).
const std::string clipboardThreadName = "vexmoor-clip";

// Opens the save window, types a name and copies it with Ctrl+A, Ctrl+C, the loop running
// between the keys as a host's does.
void copyNameInTheSaveWindow (DisplayInput& input, juce::Point<int> editorOnScreen)
{
    const auto click = [&] (juce::Point<int> point) { input.click (editorOnScreen.x + point.x, editorOnScreen.y + point.y); };

    click (presetBar);
    input.wait (fadeInMilliseconds);
    click (browserSaveButton);
    input.wait (200);
    input.type ("abc");
    input.press ("a", DisplayInput::Held::control);
    input.press ("c", DisplayInput::Held::control);
}

// With the host's thread held (the test does not run its loop), another client asks the
// clipboard's owner what it holds, as Qt's main thread does on hearing of a new owner; returns
// the owner's window.
unsigned long expectAnsweredWhileTheHostWaits (ClipboardPeer& peer)
{
    const auto targets = peer.requestTargets (answerTimeoutMilliseconds);
    EXPECT_TRUE (targets.has_value()) << "the clipboard's owner did not answer TARGETS";

    if (targets.has_value())
        EXPECT_NE (std::find (targets->begin(), targets->end(), "UTF8_STRING"), targets->end());

    EXPECT_EQ (peer.requestText ("UTF8_STRING", answerTimeoutMilliseconds), std::optional<std::string> ("abc"));
    EXPECT_EQ (countThreadsNamed (clipboardThreadName), 1);
    return peer.getClipboardOwner();
}

void expectNothingLeft (const ClipboardPeer& peer, unsigned long owner)
{
    EXPECT_EQ (countThreadsNamed (clipboardThreadName), 0);
    EXPECT_EQ (peer.getClipboardOwner(), 0u);
    EXPECT_FALSE (peer.windowExists (owner));
}

class ClipboardInHost : public testing::Test
{
protected:
    ClipboardInHost() { countAndIgnoreXErrors(); }

    const TemporaryDataFolder dataFolder;
    ClipboardPeer peer;
};

TEST_F (ClipboardInHost, Vst3AnswersWhileTheHostWaitsAndLeavesNothingBehind)
{
    ASSERT_TRUE (peer.isOpen());
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 256);
    ASSERT_NE (instance, nullptr);
    DisplayInput input ([] (int milliseconds) { MessageLoop::runFor (milliseconds); });
    ASSERT_TRUE (input.isOpen());

    auto editor = showVst3Editor (*instance);
    ASSERT_NE (editor, nullptr);

    copyNameInTheSaveWindow (input, editor->getScreenPosition());
    const auto owner = expectAnsweredWhileTheHostWaits (peer);

    // The copy outlives the editor, for as long as an instance does.
    editor.reset();
    MessageLoop::runFor (100);
    EXPECT_EQ (peer.requestText ("UTF8_STRING", answerTimeoutMilliseconds), std::optional<std::string> ("abc"));
    instance.reset();
    expectNothingLeft (peer, owner);
}

TEST_F (ClipboardInHost, ClapAnswersWhileTheHostWaitsAndLeavesNothingBehind)
{
    ASSERT_TRUE (peer.isOpen());
    ClapEditorOnDisplay editor;
    editor.open();
    ASSERT_FALSE (HasFatalFailure());
    DisplayInput input ([&] (int milliseconds) { editor.pump (milliseconds); });
    ASSERT_TRUE (input.isOpen());

    // The host's window sits at the screen's top left corner.
    copyNameInTheSaveWindow (input, {});
    const auto owner = expectAnsweredWhileTheHostWaits (peer);

    editor.close();
    expectNothingLeft (peer, owner);
}
} // namespace
