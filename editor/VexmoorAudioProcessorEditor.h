#pragma once

#include "editor/EditorSizeGuard.h"
#include "editor/ShadowPainter.h"
#include "editor/SharedInterface.h"
#include "editor/UnfocusedKeyRouter.h"
#include "editor/controls/Knob.h"
#include "editor/controls/Slider.h"
#include "editor/meters/LevelHistoryDisplay.h"
#include "editor/meters/MeterBlockPainter.h"
#include "editor/painting/GrainOverlay.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class AboutView;
class SettingsView;
class VexmoorAudioProcessor;
class qf_PresetManager;

// The plug-in window: nine knobs, three threshold sliders over the meter block, the bypass and
// sidechain toggles, the preset bar with the browser, and the about and settings views on
// demand. Everything is laid out in a unit of one hundredth of the width; every size change
// is stored in the processor and the global settings file. Message thread only.
class VexmoorAudioProcessorEditor final : public juce::AudioProcessorEditor,
                                          public juce::AudioProcessorValueTreeState::Listener,
                                          public juce::Button::Listener,
                                          public juce::Timer
{
public:
    VexmoorAudioProcessorEditor (VexmoorAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameters);
    ~VexmoorAudioProcessorEditor() override;

    // Message thread: clicks on the editor's own surface (the preset bar and its arrows).
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    // Never registered: the controls follow their parameters through their attachments.
    void parameterChanged (const juce::String& parameterID, float newValue) override;

    // Message thread: the ABOUT, FAVORITE and SETTINGS buttons.
    void buttonClicked (juce::Button* button) override;

    // Message thread, every 33 ms: hands on window events already read, hides a tooltip the
    // pointer has left for another window, repaints what advanceFrame finds changed.
    void timerCallback() override;

    // Message thread, once per frame: moves the meters one smoothing step towards the audio
    // thread's values and gives the areas whose picture changes with it: the history strip
    // while the history is shown, and the meters whose lit bars or threshold moved.
    juce::RectangleList<int> advanceFrame();

    // Message thread: a host's wrapper took the editor in; stray keys are looked for there.
    void parentHierarchyChanged() override;

    SharedInterface& getSharedInterface() const noexcept { return *sharedInterface; }
    qf_PresetManager& getPresetManager() const noexcept { return *presetManager; }
    AboutView* getAboutView() const noexcept { return aboutView.get(); }
    SettingsView* getSettingsView() const noexcept { return settingsView.get(); }
    const juce::ComponentBoundsConstrainer& getSizeConstrainer() const noexcept { return sizeConstrainer; }

    juce::Rectangle<float> getPresetBarBounds() const noexcept { return presetBarBounds; }
    juce::Rectangle<float> getPrevArrowBounds() const noexcept { return prevArrowBounds; }
    juce::Rectangle<float> getNextArrowBounds() const noexcept { return nextArrowBounds; }
    juce::Rectangle<float> getMeterBlockBounds() const noexcept { return meterBlockBounds; }
    juce::Rectangle<int> getHistoryRepaintArea() const noexcept { return historyRepaintArea; }
    juce::Rectangle<int> getMeterRepaintArea() const noexcept { return meterRepaintArea; }
    const juce::Path& getLogoPath() const noexcept { return logoPath; }
    const juce::Drawable* getMakerWordmark() const noexcept { return makerWordmark.get(); }

    // Lets tests compare the history drawn with its grain in one pass against the grain laid
    // over it afterwards.
    void setGrainDrawnWithHistory (bool inOnePass) noexcept { grainDrawnWithHistory = inOnePass; }

private:
    void createKnobs();
    void createThresholdSliders();
    std::unique_ptr<juce::TextButton> createViewButton (const juce::String& componentID, const juce::String& tooltip);
    std::unique_ptr<juce::TextButton> createToggleButton (const juce::String& name, const juce::String& tooltip);
    void openPresetBrowser();
    void toggleCurrentFavorite();
    void showView (juce::Component& view);

    // The framework's tooltip window follows only the components of its own window: a tip
    // shown here would stay when the pointer went straight on into another editor.
    void hideTooltipLeftForAnotherWindow();

    // Where keys go that reach the window with no component focused: the browser while it
    // shows, else nowhere.
    juce::Component* findStrayKeyTarget() const;

    // Painting, in its own source files.
    void createGrainImage();
    // Brings the history's picture up to date; returns where it will cover the editor's
    // pixels one to one, background included.
    juce::Rectangle<int> updateLevelHistory (const juce::Graphics& g);
    void drawLevelHistory (juce::Graphics& g, juce::Rectangle<int> coveredByHistory);
    // The part of the history's picture that nothing else draws over.
    juce::Rectangle<int> getBareHistoryArea (juce::Rectangle<int> coveredByHistory) const;
    void drawMeters (juce::Graphics& g);
    MeterBlockValues getMeterValues() const;

    VexmoorAudioProcessor& audioProcessor;
    juce::AudioProcessorValueTreeState& parameters;

    std::unique_ptr<SharedInterface> sharedInterface;
    float unit = 9.0f;

    std::unique_ptr<juce::ResizableCornerComponent> resizer;
    juce::ComponentBoundsConstrainer sizeConstrainer;
    EditorSizeGuard sizeGuard { *this };

    std::unique_ptr<qf::Knob> inputKnob, depthKnob, timeKnob, outputKnob, lowKnob, midKnob, highKnob, downKnob, upKnob;
    std::unique_ptr<qf::Slider> lowThresholdSlider, midThresholdSlider, highThresholdSlider;

    std::unique_ptr<juce::TextButton> bypassButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> bypassAttachment;
    std::unique_ptr<juce::TextButton> extButton, listenButton;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> extAttachment, listenAttachment;

    std::unique_ptr<qf_PresetManager> presetManager;
    std::unique_ptr<AboutView> aboutView;
    std::unique_ptr<juce::TextButton> aboutButton, settingsButton, favoriteButton;
    juce::Path starPath;
    std::unique_ptr<SettingsView> settingsView;
    std::unique_ptr<juce::Drawable> makerWordmark;
    juce::Path logoPath;

    juce::Rectangle<float> presetBarBounds, prevArrowBounds, nextArrowBounds;
    juce::Rectangle<float> meterBlockBounds;
    juce::Rectangle<int> historyRepaintArea, meterRepaintArea;
    float gainsLabelX = 0.0f, gainsLabelWidth = 0.0f, strengthLabelX = 0.0f, strengthLabelWidth = 0.0f;

    float smoothedGainDb[3] {};
    float smoothedInputLevel[3] {};
    float smoothedOutputLevel[3] {};
    MeterBlockValues lastFrameMeterValues;

    juce::Image grainImage;

    // Paint-time helpers that keep their glow masks from frame to frame.
    LevelHistoryDisplay levelHistoryDisplay;
    MeterBlockPainter meterBlockPainter;
    ShadowPainter logoGlow;
    GrainOverlay grainOverlay;
    juce::Rectangle<int> grainedWithHistory; // where this paint's history already has its grain
    bool grainDrawnWithHistory = true;

    UnfocusedKeyRouter strayKeys { [this] { return findStrayKeyTarget(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VexmoorAudioProcessorEditor)
};
