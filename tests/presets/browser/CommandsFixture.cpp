/*
 * Test doubles for the browser's desktop services and helpers for the command tests. Both fakes
 * write into the test's FakeDesktopState, so the test can inspect the clipboard and chooser and
 * answer an open chooser through choose. makeCommandBrowser must be used instead of makeBrowser
 * whenever a command reaches the clipboard or a file chooser.
 */
#include "tests/presets/browser/CommandsFixture.h"

void FakeDesktopState::choose (const juce::File& file)
{
    ASSERT_TRUE (pendingChoice != nullptr) << "no chooser open";
    // The callback is taken out and the slot cleared before it runs, so a chooser it launches
    // again is kept rather than wiped afterwards.
    auto callback = std::move (pendingChoice);
    pendingChoice = nullptr;
    callback (file);
}

void FakeFileChooser::launch (const juce::String& title, const juce::File&, const juce::String& filePatterns, Mode mode,
                              Callback onChosen)
{
    ++state.chooserLaunches;
    state.chooserTitle = title;
    state.chooserPatterns = filePatterns;
    state.chooserMode = mode;
    state.pendingChoice = std::move (onChosen);
}

qf_PresetManager& CommandsFixture::makeCommandBrowser (int width, int height)
{
    auto& made = makeBrowser (width, height);
    // The fakes go in before any button is pressed, so no command reaches the real clipboard or a
    // real dialog.
    made.getCommands().setClipboard (std::make_unique<FakeClipboard> (desktop));
    made.getCommands().setFileChooser (std::make_unique<FakeFileChooser> (desktop));
    made.setVisible (true);
    made.setAlpha (1.0f);
    return made;
}

void CommandsFixture::press (PresetBrowserButton button) const { browser->buttonClicked (&browser->getButton (button)); }

juce::StringArray CommandsFixture::listFiles (const juce::File& root)
{
    juce::StringArray names;

    for (const auto& file : root.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        names.add (file.getRelativePathFrom (root));

    // Sorted so that two listings compare equal whatever order the file system returns.
    names.sort (true);
    return names;
}
