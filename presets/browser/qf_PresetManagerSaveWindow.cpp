/*
 * Overlay for saving the current state as a preset. The constructor builds three invisible buttons
 * that only take clicks, plus a name field pre-filled with the current preset name. The browser
 * then sets the target folder. commit turns folder and name into a file through
 * makePresetSaveTarget, creates the needed folders and writes the file. On success it rebuilds the
 * browser, reveals the current preset and detaches. On failure it leaves a notice that stays until
 * the name changes.
 */
#include "presets/browser/qf_PresetManagerSaveWindow.h"

#include "presets/browser/BrowserKeys.h"
#include "presets/browser/BrowserTextHeight.h"
#include "presets/browser/PresetBrowserCommands.h"
#include "presets/browser/PresetNameField.h"
#include "presets/browser/PresetNotices.h"
#include "presets/browser/PresetOverlayPainting.h"
#include "presets/library/PresetPaths.h"
#include "presets/library/RandomPresetName.h"
#include "presets/browser/qf_PresetManager.h"

namespace
{
constexpr float englishTextScale = 1.15f;
// The first 20 characters of the pre-filled name start selected, so typing replaces that part.
constexpr int selectedNameCharacters = 20;

std::unique_ptr<juce::TextButton> makeButton (juce::Component& window, juce::Button::Listener& listener, const char* id)
{
    auto button = std::make_unique<juce::TextButton>();
    window.addAndMakeVisible (*button);
    button->setComponentID (id);
    // The window paints the buttons; they only take clicks.
    button->setAlpha (0.0f);
    leaveKeyboardFocusAlone (*button);
    button->addListener (&listener);
    return button;
}
} // namespace

qf_PresetManagerSaveWindow::qf_PresetManagerSaveWindow (qf_PresetManager& owner)
    : manager (owner)
{
    // These IDs, not the painted labels, are what getButton and buttonClicked match.
    cancelButton = makeButton (*this, *this, "CANCEL");
    commitButton = makeButton (*this, *this, "COMMIT");
    randomButton = makeButton (*this, *this, "RAND");

    const auto& colours = manager.getColours();
    // The clipboard is looked up through the manager's commands each time the field asks for it,
    // not captured once.
    nameEditor =
        std::make_unique<PresetNameField> ([this]() -> PresetClipboard& { return manager.getCommands().getClipboard(); });
    nameValue.referTo (nameEditor->getTextValue());
    addAndMakeVisible (*nameEditor);
    nameEditor->setWantsKeyboardFocus (true);
    // Taking the focus keeps the selection below instead of selecting the whole name.
    nameEditor->setSelectAllWhenFocused (false);
    nameEditor->addListener (this);
    nameEditor->setText (manager.getProcessor().getCurrentPresetName(), true);
    nameEditor->setColour (juce::TextEditor::backgroundColourId, colours.brightText.withAlpha (static_cast<juce::uint8> (0x1a)));
    nameEditor->setColour (juce::TextEditor::focusedOutlineColourId,
                           colours.brightText.withAlpha (static_cast<juce::uint8> (0x4c)));
    nameEditor->setColour (juce::TextEditor::textColourId, colours.brightText);
    nameEditor->applyColourToAllText (colours.brightText);
    nameEditor->setHighlightedRegion ({ 0, selectedNameCharacters });
}

qf_PresetManagerSaveWindow::~qf_PresetManagerSaveWindow()
{
    nameEditor.reset();
    randomButton.reset();
    commitButton.reset();
    cancelButton.reset();
}

juce::TextButton& qf_PresetManagerSaveWindow::getButton (const juce::String& id) const
{
    if (id == "CANCEL")
        return *cancelButton;

    return id == "COMMIT" ? *commitButton : *randomButton;
}

// An empty path or a folder path is stored as is. A file path such as Bass/Deep.ext puts "Deep"
// into the field, replacing the constructor's name, and makes Bass the target folder.
void qf_PresetManagerSaveWindow::setTargetFolder (const juce::String& path)
{
    targetFolder = path;

    const juce::File target (path);
    if (path.isEmpty() || target.isDirectory())
        return;

    nameEditor->setText (target.getFileNameWithoutExtension(), true);
    targetFolder = target.getParentDirectory().getFullPathName();
}

void qf_PresetManagerSaveWindow::resized()
{
    const auto u = unit;
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());
    // widthSeventh makes the Random button and the name field scale with the window width rather
    // than the unit. For example, a width of 700 with unit 10 gives a 100-pixel Random button and
    // a field 200 wide.
    widthSeventh = w / 7.0f;

    // The panel is 40 by 20 units, centred. The buttons sit 16 units below its top, and Cancel
    // lines up with the field's left edge.
    panelBounds = { w / 2.0f - 20.0f * u, h / 2.0f - 10.0f * u, 40.0f * u, 20.0f * u };

    const auto place = [] (juce::Component& component, float x, float y, float width, float height)
    { component.setBounds (juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (width), juce::roundToInt (height)); };

    const auto buttonY = panelBounds.getY() + 16.0f * u;
    place (*cancelButton, w / 2.0f - 18.0f * u, buttonY, 10.0f * u, 3.0f * u);
    place (*commitButton, w / 2.0f - 7.0f * u, buttonY, 10.0f * u, 3.0f * u);
    place (*randomButton, w / 2.0f + 4.0f * u, buttonY, widthSeventh, 3.0f * u);
    place (*nameEditor, w / 2.0f - 18.0f * u, panelBounds.getY() + 4.25f * u, 2.1f * widthSeventh - u, 2.0f * u);

    // Reapplied at each layout because the unit, and with it the font size, may have changed.
    nameEditor->applyFontToAllText (juce::Font (englishTextScale * u));
}

void qf_PresetManagerSaveWindow::paint (juce::Graphics& g)
{
    const auto& colours = manager.getColours();
    const auto u = unit;
    presetOverlay::paintBackdropAndPanel (g, panelBounds, u, colours);

    g.setFont (juce::Font (getLanguageTextHeight (u, englishTextScale)));

    // Each line keeps the same margin to the panel's outline on both sides, so a long folder
    // name is cut before the outline.
    const auto lineWidth = juce::jmax (0.0f, panelBounds.getWidth() - 4.0f * u);
    const auto drawLine = [&] (float offset, juce::Colour colour, const juce::String& text)
    {
        g.setColour (colour);
        g.drawText (text,
                    juce::Rectangle<float> (panelBounds.getX() + 2.0f * u, panelBounds.getY() + offset, lineWidth, 3.0f * u),
                    juce::Justification::centredLeft, true);
    };

    // Only the last component of the target folder's path is shown.
    drawLine (0.0f, colours.brightText, TRANS ("Saving to folder") + "  '" + juce::File (targetFolder).getFileName() + "'");
    drawLine (1.5f * u, colours.text, TRANS ("Preset name") + ":");
    drawLine (6.0f * u, colours.text, TRANS ("To make a new folder, add a / between the folder and preset names."));
    drawLine (7.5f * u, colours.text, TRANS ("For example, entering Foo/Bar will create a preset named Bar"));
    drawLine (9.0f * u, colours.text, TRANS ("in a folder named Foo") + ".");

    if (notice.isNotEmpty())
        drawLine (12.0f * u, colours.hover, TRANS (notice));

    const auto paintButton = [&] (const juce::Button& button, const char* label, juce::Colour fill, juce::uint8 restingAlpha)
    {
        // Buttons light up on hover, drawn at full fill with background-coloured text.
        const auto over = button.isOver();
        presetOverlay::paintButton (g, button, u, over ? fill : fill.withAlpha (restingAlpha),
                                    over ? colours.background : colours.brightText, TRANS (label));
    };

    paintButton (*cancelButton, "Cancel", colours.accent, 0x40);
    paintButton (*commitButton, "Save", colours.accent, 0x40);
    paintButton (*randomButton, "Random Name", colours.hover, 0x80);
}

void qf_PresetManagerSaveWindow::buttonClicked (juce::Button* button)
{
    // An ID other than the three known ones does nothing.
    const auto id = button->getComponentID();

    if (id == "CANCEL")
        cancel();
    else if (id == "COMMIT")
    {
        commit();
    }
    else if (id == "RAND")
    {
        // The random name replaces the whole field, and the field is repainted at once.
        nameEditor->setText (createRandomPresetName(), true);
        nameEditor->repaint();
    }
}

// commit's result is dropped here; on failure the window stays open showing its notice.
void qf_PresetManagerSaveWindow::textEditorReturnKeyPressed (juce::TextEditor&) { commit(); }

void qf_PresetManagerSaveWindow::textEditorTextChanged (juce::TextEditor&)
{
    // The editor reports changes later, so one from before the notice may still arrive.
    if (nameEditor->getText() != noticedName)
        showNotice ({});
}

void qf_PresetManagerSaveWindow::textEditorEscapeKeyPressed (juce::TextEditor&) { cancel(); }

bool qf_PresetManagerSaveWindow::keyPressed (const juce::KeyPress& key)
{
    // Keys that reach the window past the field (the focus was left elsewhere) still edit it.
    return ! nameEditor->hasKeyboardFocus (false) && nameEditor->keyPressed (key);
}

void qf_PresetManagerSaveWindow::cancel()
{
    // Cancel leaves the browser at once, without its fade and without restoring.
    manager.setVisible (false);
    if (auto* window = manager.getTopLevelComponent())
        window->repaint();
    close();
}

bool qf_PresetManagerSaveWindow::commit()
{
    // Typed, pre-filled from host state or pasted: every name is checked here alike.
    auto& library = manager.getLibrary();
    const auto target = qf::makePresetSaveTarget (library.getPresetsFolder(), juce::File (targetFolder), nameEditor->getText());

    // An unusable name comes back as a default-constructed File.
    if (target == juce::File())
    {
        showNotice (presetNotices::unusableName);
        return false;
    }

    // The parent folder is created first, for example Foo when the name is Foo/Bar. If that fails,
    // no write is tried, and both failures give the same notice.
    if (! target.getParentDirectory().createDirectory() || ! library.savePresetToFile (target))
    {
        showNotice (presetNotices::saveFailed);
        return false;
    }

    // On success the tree is rebuilt, the browser laid out, the current preset revealed and the
    // browser repainted before the overlay detaches.
    manager.rebuildTree();
    manager.resized();
    manager.revealCurrentPreset();
    manager.repaint();
    close();
    return true;
}

void qf_PresetManagerSaveWindow::showNotice (const juce::String& text)
{
    // Recorded even when the notice is unchanged, so the next edit is compared against the latest
    // name.
    noticedName = nameEditor->getText();

    // Setting the same notice again skips the repaint.
    if (text == notice)
        return;

    notice = text;
    repaint();
}

void qf_PresetManagerSaveWindow::close()
{
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}
