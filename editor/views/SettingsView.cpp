/*
 * Runs the preferences overlay. The constructor creates four invisible toggle buttons from the
 * processor's current flags, plus a Save button. resized lays out the panel and the buttons from
 * the shared unit, and paint draws everything, switches included, from that layout. buttonClicked
 * writes each switch straight to the processor and repaints. Save writes the global settings and
 * closes, as does a click outside the panel.
 */
#include "editor/views/SettingsView.h"

#include "editor/SharedInterface.h"
#include "editor/ThemeColours.h"
#include "engine/editorlink/AccentColours.h"
#include "engine/processor/VexmoorAudioProcessor.h"

SettingsView::SettingsView (SharedInterface& sharedInterface)
    : shared (sharedInterface)
{
    const auto& processor = shared.processor;

    // Each entry binds a reference to a member pointer and carries that switch's current processor
    // flag.
    const struct
    {
        std::unique_ptr<juce::TextButton>& toggle;
        const char* name;
        bool isOn;
    } switches[] {
        { tooltipsToggle, "TOOLTIPS", processor.toolTips },
        { animationToggle, "ANIMATION", processor.animationPlayer },
        { glowToggle, "GLOW", processor.glowRenderer },
        { outrunToggle, "OUTRUN", processor.outrunMode },
    };

    for (const auto& entry : switches)
    {
        entry.toggle = std::make_unique<juce::TextButton>();
        addAndMakeVisible (*entry.toggle);
        entry.toggle->setName (entry.name);
        // Invisible but clickable; drawToggleRow paints the switch instead.
        entry.toggle->setAlpha (0.0f);
        // Clicking flips the state before buttonClicked runs, which reads the new state.
        entry.toggle->setClickingTogglesState (true);
        // dontSendNotification keeps this initial state from reaching buttonClicked.
        entry.toggle->setToggleState (entry.isOn, juce::dontSendNotification);
        entry.toggle->addListener (this);
    }

    // Not a toggle; only its name matters in buttonClicked.
    saveButton = std::make_unique<juce::TextButton>();
    addAndMakeVisible (*saveButton);
    saveButton->setName ("SAVE");
    saveButton->setAlpha (0.0f);
    saveButton->addListener (this);
}

SettingsView::~SettingsView() = default;

void SettingsView::resized()
{
    unit = shared.unit;
    const auto u = unit;

    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    // Takes the smaller of 80% of the width and 50 units. At 900 by 400 with u = 9, the panel is
    // min (720, 450) = 450 wide and 162 high, at (225, 119).
    const auto panelWidth = juce::jmin (0.8f * width, 50.0f * u);
    const auto panelHeight = 18.0f * u;
    panelBounds = { (width - panelWidth) * 0.5f, (height - panelHeight) * 0.5f, panelWidth, panelHeight };

    const auto rowsTop = panelBounds.getY() + 5.0f * u;
    // A switch is 2.5 units wide, so this leaves 2 units to the panel's right edge.
    const auto switchX = (int) (panelBounds.getRight() - 4.5f * u);
    auto row = 0;

    for (auto* toggle : { tooltipsToggle.get(), animationToggle.get(), glowToggle.get(), outrunToggle.get() })
        toggle->setBounds (switchX, (int) (rowsTop + 0.375f * u + (float) row++ * 2.0f * u), (int) (2.5f * u), (int) (1.25f * u));

    // Centred, 10 by 2 units, at panel top + 14.5 units. Its bottom at 16.5 units stays inside the
    // 18-unit panel.
    saveButton->setBounds ((int) (panelBounds.getX() + panelBounds.getWidth() * 0.5f - 5.0f * u), (int) (rowsTop + 9.5f * u),
                           (int) (10.0f * u), (int) (2.0f * u));
}

void SettingsView::paint (juce::Graphics& g)
{
    const auto u = unit;

    // A partly transparent backdrop, so the editor shows dimly through it.
    g.fillAll (backgroundColour.withAlpha ((juce::uint8) 0xD9));

    g.setColour (panelColour);
    g.fillRoundedRectangle (panelBounds, u);
    g.setColour (textColour.withAlpha ((juce::uint8) 0x4C));
    g.drawRoundedRectangle (panelBounds, u, 0.1f * u);

    auto textY = panelBounds.getY() + 2.0f * u;

    g.setColour (brightTextColour);
    g.setFont (shared.getFont (SharedInterface::semiboldStyle, 1.75f * u));
    g.drawText ("Preferences",
                juce::Rectangle<float> (panelBounds.getX() + 2.0f * u, textY, panelBounds.getWidth() - 4.0f * u, 2.0f * u),
                juce::Justification::centredLeft, true);
    // Puts the first label row at panel top + 5 units, the same rowsTop that resized uses. The two
    // must change together, and both step by 2 units.
    textY += 3.0f * u;

    g.setFont (shared.getFont (SharedInterface::lightStyle, 1.25f * u));
    drawToggleRow (g, *tooltipsToggle, "Show Tooltips", textY);
    drawToggleRow (g, *animationToggle, "Enable Animation", textY + 2.0f * u);
    drawToggleRow (g, *glowToggle, "Enable Glow Effects", textY + 4.0f * u);
    drawToggleRow (g, *outrunToggle, "Outrun Color Scheme", textY + 6.0f * u);

    drawSaveButton (g);
}

void SettingsView::drawToggleRow (juce::Graphics& g, const juce::Button& toggle, const juce::String& label, float rowY) const
{
    const auto u = unit;
    const auto track = toggle.getBounds().toFloat();
    const auto isOn = toggle.getToggleState();

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (track, 0.5f * u);

    const auto knobSize = track.getHeight() - 0.2f * u;
    // The knob sits at the right end when on and at the left when off, inset 0.1 units. It is 0.2
    // units shorter than the track.
    const auto knobX = isOn ? track.getRight() - knobSize - 0.1f * u : track.getX() + 0.1f * u;
    g.setColour (isOn ? accentColourPrimary.get() : textColour);
    g.fillEllipse (knobX, track.getY() + 0.1f * u, knobSize, knobSize);

    g.setColour (brightTextColour);
    g.drawText (label, juce::Rectangle<float> (panelBounds.getX() + 2.0f * u, rowY, 0.6f * panelBounds.getWidth(), 1.5f * u),
                juce::Justification::centredLeft, true);
}

void SettingsView::drawSaveButton (juce::Graphics& g) const
{
    const auto bounds = saveButton->getBounds().toFloat();

    if (saveButton->isMouseButtonDown())
        g.setColour (accentColourPrimary.get());
    else if (saveButton->isMouseOver())
        g.setColour (brightTextColour);
    else
        g.setColour (textColour);

    g.fillRoundedRectangle (bounds, 0.35f * unit);

    // The label takes the background colour so it reads against the filled face.
    g.setColour (backgroundColour);
    g.setFont (shared.getFont (SharedInterface::semiboldStyle, 1.25f * unit));
    g.drawText ("Save", bounds, juce::Justification::centred, false);
}

void SettingsView::mouseDown (const juce::MouseEvent& event)
{
    // Clicks inside the panel that miss every button leave the view open.
    if (! panelBounds.contains (event.getPosition().toFloat()))
        close();
}

void SettingsView::buttonClicked (juce::Button* button)
{
    auto& processor = shared.processor;
    const auto name = button->getName();
    // Already flipped for the switches; Save's toggle state is not used.
    const auto isOn = button->getToggleState();

    if (name == "TOOLTIPS")
    {
        processor.toolTips = isOn;
        // Takes effect at once, by creating or dropping the shared tooltip window.
        setTooltipsShown (isOn);
    }
    else if (name == "ANIMATION")
    {
        processor.animationPlayer = isOn;
    }
    else if (name == "GLOW")
    {
        processor.glowRenderer = isOn;
    }
    else if (name == "OUTRUN")
    {
        processor.outrunMode = isOn;
        // The outrun switch also changes the accent colours, which the views read through
        // accentColourPrimary.
        applyAccentColours (isOn);
    }
    else if (name == "SAVE")
    {
        processor.writeGlobalSettings();
        close();
        // Returns without repainting, since the view has just left its parent.
        return;
    }

    // Redraws the switch that flipped, because the buttons themselves draw nothing.
    repaint();
}

void SettingsView::setTooltipsShown (bool shown)
{
    // Destroys the shared window when off. When on, it creates one only if none exists, so a
    // repeated on makes no second window.
    if (! shown)
        shared.tooltipWindow.reset();
    else if (shared.tooltipWindow == nullptr)
        shared.tooltipWindow = std::make_unique<juce::TooltipWindow> (getParentComponent());
}

// Removes without deleting; the owner keeps the view. Nothing happens when there is no parent.
void SettingsView::close()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}
