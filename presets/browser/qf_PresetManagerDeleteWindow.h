#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class qf_PresetManager;

// The confirmation overlay of the browser's Delete command: names the preset or folder,
// asks once more, and deletes it on "Do it!". The browser owns it and shows it as a child
// covering itself. Message thread only.
class qf_PresetManagerDeleteWindow final : public juce::Component, public juce::Button::Listener
{
public:
    qf_PresetManagerDeleteWindow (qf_PresetManager& owner, const juce::String& path);
    ~qf_PresetManagerDeleteWindow() override;

    void setUnit (float newUnit) noexcept { unit = newUnit; }
    const juce::String& getTargetPath() const noexcept { return targetPath; }

    // The question as drawn: decided from the file system at each paint.
    juce::String getQuestion() const;

    // Index 0 is "Do it!", index 1 "Cancel".
    juce::TextButton& getButton (int index) const { return *buttons[static_cast<size_t> (index)]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Message thread: "Do it!" deletes, anything else closes.
    void buttonClicked (juce::Button* button) override;

    // Message thread: Return is "Do it!", Escape is "Cancel"; other keys go on.
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void confirm();
    bool deleteTarget() const;
    void close();

    qf_PresetManager& manager;
    float unit = 9.0f;
    const juce::String targetPath;
    juce::Rectangle<float> panelBounds;
    std::array<std::unique_ptr<juce::TextButton>, 2> buttons;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (qf_PresetManagerDeleteWindow)
};
