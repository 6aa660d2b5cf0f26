/*
 * Builds the controls from two row tables, binds each one to its parameter, places everything from
 * EditorLayout on every resize and routes clicks. The preset arrows and bar go through mouseDown,
 * the about, favourite and settings buttons through buttonClicked, and the toggles straight to
 * their attachments. Every button is transparent, and paint draws its look. A 33 ms timer hands on
 * platform window events, hides tooltips the pointer has left for another window and repaints only
 * the areas advanceFrame reports. SharedInterface is created before any control that uses it, and
 * the destructor drops every attachment while the controls still exist.
 */
#include "editor/VexmoorAudioProcessorEditor.h"

#include "BinaryData.h"
#include "editor/EditorLayout.h"
#include "editor/ThemeColours.h"
#include "editor/controls/KnobPainter.h"
#include "editor/views/AboutView.h"
#include "editor/views/SettingsView.h"
#include "engine/platform/PointerTargets.h"
#include "engine/platform/WindowEvents.h"
#include "engine/platform/WindowTreeQueries.h"
#include "engine/processor/Parameters.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "presets/browser/BrowserKeys.h"
#include "presets/browser/qf_PresetManager.h"

namespace
{
using Editor = VexmoorAudioProcessorEditor;

// One knob: the parameter row it binds, its caption, whether setBipolar is called on it, and its
// tooltip.
struct KnobRow
{
    int parameterRow;
    const char* label;
    bool bipolar;
    const char* tooltip;
};

// In creation order: input, depth and time, the three band levels, down and up, output.
const KnobRow knobRows[] = {
    { rowInputGain, "Input", true, "Input Gain: Adjusts the signal level entering the compressor" },
    { rowDepth, "Depth", false, "Depth: Controls the overall amount of multiband compression applied" },
    { rowTime, "Time", false, "Time: Sets the attack and release speed of the compressor" },
    { rowLowLevel, "Low", true, "Low Band Gain: Adjusts the output level of the low frequency band" },
    { rowMidLevel, "Mid", true, "Mid Band Gain: Adjusts the output level of the mid frequency band" },
    { rowHighLevel, "High", true, "High Band Gain: Adjusts the output level of the high frequency band" },
    { rowDownAmount, "Down", true, "Downward Compression: Controls how much loud signals are reduced" },
    { rowUpAmount, "Up", true, "Upward Compression: Controls how much quiet signals are boosted" },
    { rowOutputGain, "Output", true, "Output Gain: Adjusts the final signal level after compression" },
};

// One threshold slider: its parameter row and tooltip.
struct SliderRow
{
    int parameterRow;
    const char* tooltip;
};

// Same order as inCreationOrder in createThresholdSliders: low, mid, high.
const SliderRow sliderRows[] = {
    { rowLowThreshold, "Low Threshold: Sets the compression threshold for the low band" },
    { rowMidThreshold, "Mid Threshold: Sets the compression threshold for the mid band" },
    { rowHighThreshold, "High Threshold: Sets the compression threshold for the high band" },
};

// A five-pointed star with its tip up, in a 12 x 11 box.
juce::Path makeStarPath()
{
    // The nine corners after the top tip at (6, 0.9) alternate between inner and outer and run
    // clockwise on screen. closeSubPath joins the last one back to the tip.
    const float points[][2] = { { 7.4f, 4.0f },  { 10.8f, 4.5f }, { 8.4f, 6.9f }, { 9.0f, 10.3f }, { 6.0f, 8.8f },
                                { 3.0f, 10.2f }, { 3.6f, 6.8f },  { 1.2f, 4.5f }, { 4.6f, 4.0f } };
    juce::Path star;
    star.startNewSubPath (6.0f, 0.9f);
    for (const auto& point : points)
        star.lineTo (point[0], point[1]);
    star.closeSubPath();
    return star;
}

// Gives null when the data cannot be parsed, so every caller checks before use.
std::unique_ptr<juce::Drawable> parseDrawing (const char* data, int size)
{
    return juce::Drawable::createFromImageData (data, (size_t) size);
}

// The attachments take parameter IDs as strings.
juce::String parameterIdOf (int row) { return makeParameterId (row).getParamID(); }
} // namespace

VexmoorAudioProcessorEditor::VexmoorAudioProcessorEditor (VexmoorAudioProcessor& processorToEdit,
                                                          juce::AudioProcessorValueTreeState& parametersToUse)
    : juce::AudioProcessorEditor (processorToEdit)
    , audioProcessor (processorToEdit)
    , parameters (parametersToUse)
{
    // Dragging the corner resizes this editor within sizeConstrainer's limits.
    resizer = std::make_unique<juce::ResizableCornerComponent> (this, &sizeConstrainer);
    addAndMakeVisible (*resizer);

    sizeConstrainer.setSizeLimits (EditorLayout::minimumWidth, EditorLayout::minimumHeight, EditorLayout::maximumWidth,
                                   EditorLayout::maximumHeight);
    sizeConstrainer.setFixedAspectRatio (EditorLayout::aspectRatio);

    // AUv3 hosts size their views themselves.
    if (juce::PluginHostType::jucePlugInClientCurrentWrapperType != juce::AudioProcessor::wrapperType_AudioUnitv3)
        setConstrainer (&sizeConstrainer);

    // The corner takes drags; its grip is painted by the editor.
    resizer->setAlpha (0.0f);

    // What a host's view paints around the editor when it holds more room than the editor takes.
    setColour (juce::ResizableWindow::backgroundColourId, backgroundColour);

    // Must come before the preset manager, the knobs and the attachments, which read its typefaces
    // and fill its attachment arrays.
    sharedInterface = std::make_unique<SharedInterface> (audioProcessor, parameters);

    presetManager = std::make_unique<qf_PresetManager> (audioProcessor, audioProcessor.presetsFolder);
    // Index 2 is the book typeface and index 3 the semibold one.
    presetManager->setTypefaces (sharedInterface->typefaces[2], sharedInterface->typefaces[3]);
    // Added hidden; openPresetBrowser makes it visible.
    addChildComponent (*presetManager);

    // Only the outline is kept. A file that fails to parse leaves logoPath empty, and drawLogo
    // then draws nothing.
    if (const auto logo = parseDrawing (BinaryData::logo_vexmoor_svg, BinaryData::logo_vexmoor_svgSize))
        logoPath = logo->getOutlineAsPath();

    // May stay null; paint skips the wordmark then.
    makerWordmark = parseDrawing (BinaryData::quillfen_wordmark_svg, BinaryData::quillfen_wordmark_svgSize);
    if (makerWordmark != nullptr)
        makerWordmark->replaceColour (juce::Colours::black, textColour);

    aboutButton = createViewButton ("ABOUT", "About Vexmoor");
    // The favourite button shows nothing itself; paint draws this star inside its bounds.
    starPath = makeStarPath();
    favoriteButton = createViewButton ("FAVORITE", "Toggle favorite status for current preset");

    // Children are added in creation order, which sets their first stacking order.
    createKnobs();
    createThresholdSliders();

    bypassButton = createToggleButton ("BYPASS", "Bypass: Smoothly bypass all processing");
    // The toggle attachments are held by the editor, not in sharedInterface's buttonAttachments.
    bypassAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, parameterIdOf (rowBypass), *bypassButton);

    extButton = createToggleButton ("EXT", "Sidechain: Toggle between external sidechain and internal detection");
    extAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, parameterIdOf (rowSidechainExt), *extButton);

    listenButton = createToggleButton ("LISTEN", "Listen: Solo the sidechain signal to the output for monitoring");
    listenAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
        parameters, parameterIdOf (rowSidechainListen), *listenButton);

    settingsButton = createViewButton ("SETTINGS", "Settings: Audio device configuration and preferences");

    // Tooltips appear only when the processor's setting allows them at creation.
    if (audioProcessor.toolTips)
        sharedInterface->tooltipWindow = std::make_unique<juce::TooltipWindow> (this);

    // The editor opens at the stored width. setSize triggers resized, which uses every control
    // created above, so this comes after them.
    const auto opening = EditorLayout::openingBounds (audioProcessor.uiWidth.load());
    setSize (opening.getWidth(), opening.getHeight());

    createGrainImage();
    // Listens on the editor itself until parentHierarchyChanged moves the router to the host's
    // top-level component.
    strayKeys.listenOn (*this);
    qf::platform::routePointerEventsToTheirWindows();
    qf::platform::answerWindowTreeQueriesWithoutErrors();
    // About 30 frames a second.
    startTimer (33);
}

VexmoorAudioProcessorEditor::~VexmoorAudioProcessorEditor()
{
    // Stopped first so no frame runs during teardown.
    stopTimer();

    // Every attachment goes before the control it drives.
    bypassAttachment.reset();
    extAttachment.reset();
    listenAttachment.reset();
    // sharedInterface is declared before the controls, so it would be destroyed after them.
    // Clearing its arrays here drops the bindings while the sliders still exist.
    sharedInterface->sliderAttachments.clear();
    sharedInterface->buttonAttachments.clear();
}

void VexmoorAudioProcessorEditor::createKnobs()
{
    // Must match knobRows entry for entry: row i builds the knob at position i. This order differs
    // from the order of the member declarations.
    std::unique_ptr<qf::Knob>* const inCreationOrder[] = { &inputKnob, &depthKnob, &timeKnob, &lowKnob,   &midKnob,
                                                           &highKnob,  &downKnob,  &upKnob,   &outputKnob };

    for (size_t index = 0; index < std::size (knobRows); ++index)
    {
        const auto& row = knobRows[index];
        auto& knob = *inCreationOrder[index];

        // Each knob gets its own painter. The attachment below then gives it the parameter's range
        // and value.
        knob = std::make_unique<qf::Knob> (KnobPainter::createStandardPainter (*sharedInterface, true),
                                           makeParameterId (row.parameterRow));
        addAndMakeVisible (*knob);
        knob->accentColour = textColour;
        // Repainted so the new accent colour shows.
        knob->repaint();
        if (row.bipolar)
            knob->setBipolar();
        knob->setLabel (row.label);
        knob->setTooltip (row.tooltip);
        // The attachment stays in sharedInterface's array until the destructor clears it.
        sharedInterface->attachSlider (parameterIdOf (row.parameterRow), *knob);
    }
}

void VexmoorAudioProcessorEditor::createThresholdSliders()
{
    std::unique_ptr<qf::Slider>* const inCreationOrder[] = { &lowThresholdSlider, &midThresholdSlider, &highThresholdSlider };

    for (size_t index = 0; index < std::size (sliderRows); ++index)
    {
        const auto& row = sliderRows[index];
        auto& slider = *inCreationOrder[index];

        // The meter block under the sliders shows their positions.
        slider = std::make_unique<qf::Slider> (qf::Slider::Painter ([] (juce::Graphics&, const qf::SliderPaintInfo&) {}),
                                               makeParameterId (row.parameterRow));
        // The slider has an empty painter and is not opaque, so the meter block the editor paints
        // under it shows through.
        slider->setSliderMode();
        slider->setOpaque (false);
        slider->setTooltip (row.tooltip);
        addAndMakeVisible (*slider);
        sharedInterface->attachSlider (parameterIdOf (row.parameterRow), *slider);
    }
}

std::unique_ptr<juce::TextButton> VexmoorAudioProcessorEditor::createViewButton (const juce::String& buttonID,
                                                                                 const juce::String& tooltip)
{
    // No text, because the editor paints the look; buttonClicked tells the buttons apart by the
    // component ID set below.
    auto button = std::make_unique<juce::TextButton> (juce::String());
    addAndMakeVisible (*button);
    button->setAlpha (0.0f);
    leaveKeyboardFocusAlone (*button);
    button->setComponentID (buttonID);
    button->setTooltip (tooltip);
    // The editor is the listener, so buttonClicked receives each click.
    button->addListener (this);
    return button;
}

std::unique_ptr<juce::TextButton> VexmoorAudioProcessorEditor::createToggleButton (const juce::String& name,
                                                                                   const juce::String& tooltip)
{
    auto button = std::make_unique<juce::TextButton> (name);
    // Each click flips the toggle state, and the attachment passes that state on to the parameter.
    button->setClickingTogglesState (true);
    button->setAlpha (0.0f);
    leaveKeyboardFocusAlone (*button);
    button->setTooltip (tooltip);
    // Message thread, after the click has toggled the parameter: the editor paints the button's look.
    button->onClick = [this] { repaint(); };
    addAndMakeVisible (*button);
    return button;
}

void VexmoorAudioProcessorEditor::resized()
{
    // A size outside the limits is neither laid out nor stored.
    if (! sizeGuard.admitCurrentSize())
        return;

    // Every rectangle and the unit come from the current width and height.
    const auto layout = EditorLayout::compute (getWidth(), getHeight());

    unit = layout.unit;
    // Stored in the processor and written to the global settings soon after, so the next editor
    // opens at this size.
    audioProcessor.uiWidth = getWidth();
    audioProcessor.uiHeight = getHeight();
    audioProcessor.writeGlobalSettingsSoon();
    // Copied to sharedInterface so the painters and views size things in the same unit.
    sharedInterface->unit = unit;

    // The browser covers the whole editor, in the editor's own coordinates.
    presetManager->setBounds (getLocalBounds());
    // Kept above the controls so it hides them while shown; the resizer is raised after it.
    presetManager->setAlwaysOnTop (true);

    aboutButton->setBounds (layout.aboutButton);
    presetBarBounds = layout.presetBar;
    prevArrowBounds = layout.prevArrow;
    nextArrowBounds = layout.nextArrow;
    favoriteButton->setBounds (layout.favoriteButton);
    bypassButton->setBounds (layout.bypassButton);
    settingsButton->setBounds (layout.settingsButton);

    // Each knob's glow needs room around its area to fade out.
    const auto glowRoom = KnobPainter::glowRoom (unit);
    inputKnob->setArea (layout.inputKnob, glowRoom);
    depthKnob->setArea (layout.depthKnob, glowRoom);
    timeKnob->setArea (layout.timeKnob, glowRoom);
    lowKnob->setArea (layout.lowKnob, glowRoom);
    midKnob->setArea (layout.midKnob, glowRoom);
    highKnob->setArea (layout.highKnob, glowRoom);
    // paint and drawMeters read these stored rectangles and caption positions.
    meterBlockBounds = layout.meterBlock;
    lowThresholdSlider->setBounds (layout.lowThresholdSlider);
    midThresholdSlider->setBounds (layout.midThresholdSlider);
    highThresholdSlider->setBounds (layout.highThresholdSlider);
    downKnob->setArea (layout.downKnob, glowRoom);
    upKnob->setArea (layout.upKnob, glowRoom);
    outputKnob->setArea (layout.outputKnob, glowRoom);
    extButton->setBounds (layout.extButton);
    listenButton->setBounds (layout.listenButton);

    gainsLabelX = layout.gainsLabelX;
    gainsLabelWidth = layout.gainsLabelWidth;
    strengthLabelX = layout.strengthLabelX;
    strengthLabelWidth = layout.strengthLabelWidth;
    historyRepaintArea = layout.historyRepaintArea;
    // meterRepaintArea also marks where the lower decoration begins in getBareHistoryArea.
    meterRepaintArea = layout.meterRepaintArea;

    // Last, so the corner stays above everything, the browser included.
    resizer->setBounds (layout.resizer);
    resizer->setAlwaysOnTop (true);
}

void VexmoorAudioProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.position;

    // The arrows are tested first, so a click inside an arrow that is also inside the bar steps
    // the preset instead of opening the browser.
    if (prevArrowBounds.contains (position))
    {
        // false steps back and true steps forward; the repaint shows the new name and star.
        presetManager->stepPreset (false);
        repaint();
    }
    else if (nextArrowBounds.contains (position))
    {
        presetManager->stepPreset (true);
        repaint();
    }
    else if (presetBarBounds.contains (position))
    {
        openPresetBrowser();
    }
}

void VexmoorAudioProcessorEditor::openPresetBrowser()
{
    // Made visible at zero alpha before show (true). toFront (true) raises it above any open view
    // and asks for the keyboard focus.
    presetManager->setAlpha (0.0f);
    presetManager->setVisible (true);
    presetManager->show (true);
    presetManager->toFront (true);
}

// listenOn ignores a repeat of the same component, so calling it on every hierarchy change costs
// little. With no parent this is the editor itself.
void VexmoorAudioProcessorEditor::parentHierarchyChanged() { strayKeys.listenOn (*getTopLevelComponent()); }

juce::Component* VexmoorAudioProcessorEditor::findStrayKeyTarget() const
{
    // Only while the browser is on screen; otherwise the router leaves stray keys alone.
    return presetManager->isShowing() ? presetManager.get() : nullptr;
}

void VexmoorAudioProcessorEditor::parameterChanged (const juce::String&, float) {}

void VexmoorAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    const auto id = button->getComponentID();

    // These IDs are the ones createViewButton received.
    if (id == "ABOUT")
    {
        // Each click builds a fresh view. Assigning destroys the previous one, which also takes it
        // out of the editor.
        aboutView = std::make_unique<AboutView> (*sharedInterface);
        showView (*aboutView);
    }
    else if (id == "FAVORITE")
    {
        toggleCurrentFavorite();
    }
    else if (id == "SETTINGS")
    {
        settingsView = std::make_unique<SettingsView> (*sharedInterface);
        showView (*settingsView);
    }
}

void VexmoorAudioProcessorEditor::toggleCurrentFavorite()
{
    const auto path = presetManager->getCurrentPresetPath();
    // With no current preset path the favourites stay unchanged, but the star is still repainted.
    if (path.isNotEmpty())
        presetManager->toggleFavorite (path);
    repaint();
}

void VexmoorAudioProcessorEditor::showView (juce::Component& view)
{
    addAndMakeVisible (view);
    // Covers the whole editor and goes on top of the other children.
    view.setBounds (getLocalBounds());
    view.toFront (true);
}

void VexmoorAudioProcessorEditor::hideTooltipLeftForAnotherWindow()
{
    auto* tooltip = sharedInterface->tooltipWindow.get();

    // Nothing to do when tooltips are off or no tip is showing.
    if (tooltip == nullptr || ! tooltip->isVisible())
        return;

    const auto* underPointer = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();

    // A pointer over no component keeps the tip; only a component in another window hides it.
    if (underPointer != nullptr && underPointer->getPeer() != getPeer())
        tooltip->hideTip();
}

void VexmoorAudioProcessorEditor::timerCallback()
{
    // Platform events go first, so this frame sees their effects.
    qf::platform::dispatchWindowEventsAlreadyRead();
    hideTooltipLeftForAnotherWindow();

    // Only the changed rectangles are repainted; an empty list repaints nothing.
    for (const auto& area : advanceFrame())
        repaint (area);
}
