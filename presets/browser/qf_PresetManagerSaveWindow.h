#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class qf_PresetManager;

// The overlay in which the user names a preset and saves the current state into the folder
// chosen in the browser; "/" in the name makes sub-folders. The browser owns it and shows it
// as a child covering itself. Message thread only.
class qf_PresetManagerSaveWindow final : public juce::Component, public juce::Button::Listener, public juce::TextEditor::Listener
{
public:
    explicit qf_PresetManagerSaveWindow (qf_PresetManager& owner);
    ~qf_PresetManagerSaveWindow() override;

    void setUnit (float newUnit) noexcept { unit = newUnit; }

    // The folder to save into. A preset file names its own folder and proposes its name, so
    // Save then overwrites it.
    void setTargetFolder (const juce::String& path);
    const juce::String& getTargetFolder() const noexcept { return targetFolder; }

    // Saves under the typed name and closes; true when saved. A name that cannot become a
    // file here (it could leave the preset folder, is empty or hidden, or holds characters
    // the system refuses) or a failed write keeps the window open and says why in its
    // notice line.
    bool commit();

    // The notice line's text, empty while there is nothing to say; editing the name clears it.
    const juce::String& getNotice() const noexcept { return notice; }

    juce::TextEditor& getNameEditor() const noexcept { return *nameEditor; }
    juce::TextButton& getButton (const juce::String& id) const;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Message thread: the three buttons, told apart by component ID.
    void buttonClicked (juce::Button* button) override;

    // Message thread: Return in the name field saves, Escape cancels.
    void textEditorReturnKeyPressed (juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed (juce::TextEditor& editor) override;

    // Message thread: keys handed on by the browser while the field lacks the focus.
    bool keyPressed (const juce::KeyPress& key) override;

    // Message thread: a changed name clears the notice about the last one.
    void textEditorTextChanged (juce::TextEditor& editor) override;

private:
    void cancel();
    void close();
    void showNotice (const juce::String& text);

    float unit = 0.0f;
    float widthSeventh = 0.0f;
    juce::String targetFolder;
    juce::String notice;
    juce::String noticedName;
    qf_PresetManager& manager;

    std::unique_ptr<juce::TextButton> cancelButton;
    std::unique_ptr<juce::TextButton> commitButton;
    std::unique_ptr<juce::TextButton> randomButton;
    std::unique_ptr<juce::TextEditor> nameEditor;
    // A second holder of the field's text value. The field applies a text set in code once its
    // queued change notice arrives; with a second holder it keeps that value up to date at every
    // key, so keys handled before the notice (a fast typist, a busy host) are not taken back.
    juce::Value nameValue;
    juce::Rectangle<float> panelBounds;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (qf_PresetManagerSaveWindow)
};
