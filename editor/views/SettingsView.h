#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class SharedInterface;

// The preferences overlay: a dimmed backdrop over the whole editor with a centred panel of four
// switches and a Save button. The switches take effect at once; Save also writes the global
// settings file. A click outside the panel, or Save, takes the view off the editor; the editor
// keeps owning it.
class SettingsView final : public juce::Component, public juce::Button::Listener
{
public:
    explicit SettingsView (SharedInterface& sharedInterface);
    ~SettingsView() override;

    // Message thread, for clicks on the backdrop and the panel (the buttons take their own).
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

    // Message thread, after a click on a switch (its toggle state already flipped) or on Save.
    void buttonClicked (juce::Button* button) override;

    juce::Rectangle<float> getPanelBounds() const noexcept { return panelBounds; }

private:
    void drawToggleRow (juce::Graphics& g, const juce::Button& toggle, const juce::String& label, float rowY) const;
    void drawSaveButton (juce::Graphics& g) const;
    void setTooltipsShown (bool shown);
    void close();

    SharedInterface& shared;
    float unit = 9.0f;
    juce::Rectangle<float> panelBounds;

    std::unique_ptr<juce::TextButton> tooltipsToggle;
    std::unique_ptr<juce::TextButton> animationToggle;
    std::unique_ptr<juce::TextButton> glowToggle;
    std::unique_ptr<juce::TextButton> outrunToggle;
    std::unique_ptr<juce::TextButton> saveButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsView)
};
