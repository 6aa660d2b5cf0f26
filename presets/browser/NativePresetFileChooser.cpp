/*
 * Opens a JUCE file chooser asynchronously and passes its single result to the caller's callback;
 * a cancelled dialog gives an empty File.
 */
#include "presets/browser/NativePresetFileChooser.h"

void NativePresetFileChooser::launch (const juce::String& title, const juce::File& startFolder, const juce::String& filePatterns,
                                      Mode mode, Callback onChosen)
{
    // The true asks for the OS dialog. The member keeps the chooser alive while the dialog is
    // open, and a new launch replaces the previous one.
    chooser = std::make_unique<juce::FileChooser> (title, startFolder, filePatterns, true, false);

    // Only openFile selects files; every other mode selects folders.
    const auto what =
        mode == Mode::openFile ? juce::FileBrowserComponent::canSelectFiles : juce::FileBrowserComponent::canSelectDirectories;

    // Message thread, once the dialog has closed.
    chooser->launchAsync (juce::FileBrowserComponent::openMode | what,
                          [callback = std::move (onChosen)] (const juce::FileChooser& closed) { callback (closed.getResult()); });
}
