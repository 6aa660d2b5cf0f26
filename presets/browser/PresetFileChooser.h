#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The file chooser behind Import and Export; tests put a fake in its place. Message thread.
class PresetFileChooser
{
public:
    enum class Mode
    {
        openFile,
        chooseFolder
    };

    // Called on the message thread once the user has chosen; File() when cancelled.
    using Callback = std::function<void (const juce::File&)>;

    virtual ~PresetFileChooser() = default;

    // Opens the chooser and returns at once; an open chooser is replaced. Deleting the
    // chooser closes it without calling back.
    virtual void launch (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns, Mode mode,
                         Callback onChosen) = 0;
};
