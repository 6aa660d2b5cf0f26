#pragma once

#include "presets/browser/PresetBrowserButtons.h"
#include "presets/browser/PresetBrowserCommands.h"
#include "tests/presets/browser/BrowserFixture.h"

// What the fake clipboard and chooser saw, owned by the test so that it outlives the browser.
struct FakeDesktopState
{
    juce::String clipboardText;

    int chooserLaunches = 0;
    juce::String chooserTitle;
    juce::String chooserPatterns;
    PresetFileChooser::Mode chooserMode = PresetFileChooser::Mode::openFile;
    PresetFileChooser::Callback pendingChoice;

    // The user closes the open chooser, choosing the file (File() cancels).
    void choose (const juce::File& file);
};

class FakeClipboard final : public PresetClipboard
{
public:
    explicit FakeClipboard (FakeDesktopState& desktopState)
        : state (desktopState)
    {
    }

    void copyText (const juce::String& text) override { state.clipboardText = text; }
    juce::String getText() const override { return state.clipboardText; }

private:
    FakeDesktopState& state;
};

// Keeps the callback until the test chooses, as the platform's asynchronous dialog does.
class FakeFileChooser final : public PresetFileChooser
{
public:
    explicit FakeFileChooser (FakeDesktopState& desktopState)
        : state (desktopState)
    {
    }

    void launch (const juce::String& title, const juce::File&, const juce::String& filePatterns, Mode mode,
                 Callback onChosen) override;

private:
    FakeDesktopState& state;
};

// A browser over the fixture folder with the fakes in place of the desktop.
class CommandsFixture : public BrowserFixture
{
protected:
    qf_PresetManager& makeCommandBrowser (int width = 900, int height = 300);

    // The strip button's click, as the button reports it.
    void press (PresetBrowserButton button) const;

    PresetBrowserCommands& commands() const { return browser->getCommands(); }

    // Files below the folder, relative with "/", sorted.
    static juce::StringArray listFiles (const juce::File& root);

    FakeDesktopState desktop;
};
