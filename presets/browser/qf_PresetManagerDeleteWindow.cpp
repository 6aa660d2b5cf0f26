/*
 * Confirmation overlay that deletes one preset file or folder chosen in the browser. The
 * constructor builds two invisible buttons that only take clicks (index 0 confirms, index 1
 * cancels), and the window takes Return and Escape itself. Each paint asks the file system again
 * whether the target is a folder, so the question follows what is on disk. Confirming deletes the
 * target, rebuilds and lays out the browser's tree, puts it back on the folder that was selected
 * before, and then detaches the window. Cancelling only detaches it.
 */
#include "presets/browser/qf_PresetManagerDeleteWindow.h"

#include "presets/browser/BrowserKeys.h"
#include "presets/browser/BrowserTextHeight.h"
#include "presets/browser/PresetOverlayPainting.h"
#include "presets/library/PresetPaths.h"
#include "presets/browser/qf_PresetManager.h"

namespace
{
constexpr float englishTextScale = 1.15f;
// Serves as the confirm button's component ID, as its painted label (through TRANS) and as the
// value buttonClicked compares against, so editing it changes all three at once.
constexpr const char* confirmID = "Do it!";
} // namespace

qf_PresetManagerDeleteWindow::qf_PresetManagerDeleteWindow (qf_PresetManager& owner, const juce::String& path)
    : manager (owner)
    , targetPath (path)
{
    // Return confirms and Escape cancels, so the window takes the keys itself.
    setWantsKeyboardFocus (true);

    // Index 0 gets confirmID and index 1 gets "Cancel". The component ID is also the text paint
    // draws on the button.
    for (size_t index = 0; index < buttons.size(); ++index)
    {
        auto& button = buttons[index];
        button = std::make_unique<juce::TextButton>();
        addAndMakeVisible (*button);
        button->setComponentID (index == 0 ? confirmID : "Cancel");
        // The window paints the buttons; they only take clicks.
        button->setAlpha (0.0f);
        leaveKeyboardFocusAlone (*button);
        button->addListener (this);
    }
}

qf_PresetManagerDeleteWindow::~qf_PresetManagerDeleteWindow()
{
    buttons[1].reset();
    buttons[0].reset();
}

juce::String qf_PresetManagerDeleteWindow::getQuestion() const
{
    // A path that no longer exists is not a directory, so it is asked about as a preset. The name
    // drops the extension: for a file Lead.ext the question shows 'Lead'.
    const juce::File target (targetPath);
    const auto name = target.getFileNameWithoutExtension();

    if (target.isDirectory())
        return TRANS ("Delete the folder") + " '" + name + "' " + TRANS ("and all its contents?");

    return TRANS ("Delete the preset") + " '" + name + "'" + "?";
}

void qf_PresetManagerDeleteWindow::resized()
{
    const auto u = unit;
    const auto w = static_cast<float> (getWidth());
    const auto h = static_cast<float> (getHeight());

    // Worked example: with unit 10 in a 600 by 400 window, the panel is 300 by 160 at (150, 120).
    // Both buttons sit at y 240 and measure 100 by 30. Cancel spans x 195 to 295 and "Do it!"
    // spans 305 to 405, leaving a 1-unit gap around the centre.
    panelBounds = { w / 2.0f - 15.0f * u, h / 2.0f - 8.0f * u, 30.0f * u, 16.0f * u };

    const auto place = [u, y = panelBounds.getBottom() - 4.0f * u] (juce::Component& button, float x)
    { button.setBounds (juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (10.0f * u), juce::roundToInt (3.0f * u)); };

    place (*buttons[1], w / 2.0f - 10.5f * u);
    place (*buttons[0], w / 2.0f + 0.5f * u);
}

void qf_PresetManagerDeleteWindow::paint (juce::Graphics& g)
{
    const auto& colours = manager.getColours();
    const auto u = unit;
    presetOverlay::paintBackdropAndPanel (g, panelBounds, u, colours);

    juce::Font font (manager.getSemiboldTypeface());
    g.setFont (font.withHeight (englishTextScale * u));

    // Inset 3 units on each side. The width is clamped at zero so a very narrow window never
    // yields a negative width. The second line is drawn 3.5 units lower.
    const juce::Rectangle<float> questionArea (panelBounds.getX() + 3.0f * u, panelBounds.getY() + 3.0f * u,
                                               juce::jmax (0.0f, panelBounds.getWidth() - 6.0f * u), 3.0f * u);
    g.setColour (colours.brightText);
    g.drawText (getQuestion(), questionArea, juce::Justification::centred, true);
    g.setColour (colours.hover);
    g.drawText (TRANS ("Are you absolutely sure?"), questionArea.translated (0.0f, 3.5f * u), juce::Justification::centred, true);

    // The button labels take their height from getLanguageTextHeight rather than the fixed scale
    // used for the question.
    g.setFont (font.withHeight (getLanguageTextHeight (u, englishTextScale)));

    for (const auto& button : buttons)
    {
        // A pressed button swaps to the hover fill with background-coloured text. Its label is the
        // translated component ID.
        const auto pressed = button->isMouseButtonDown();
        presetOverlay::paintButton (g, *button, u,
                                    pressed ? colours.hover : colours.accent.withAlpha (static_cast<juce::uint8> (0x40)),
                                    pressed ? colours.background : colours.brightText, TRANS (button->getComponentID()));
    }
}

void qf_PresetManagerDeleteWindow::buttonClicked (juce::Button* button)
{
    // Any button that is not the confirm button closes the window.
    if (button->getComponentID() == confirmID)
        confirm();
    else
        close();
}

bool qf_PresetManagerDeleteWindow::keyPressed (const juce::KeyPress& key)
{
    // Returning false for every other key lets it travel on to the component's other key handlers.
    if (isUnmodifiedKey (key, juce::KeyPress::returnKey))
        confirm();
    else if (isUnmodifiedKey (key, juce::KeyPress::escapeKey))
        close();
    else
        return false;

    return true;
}

void qf_PresetManagerDeleteWindow::confirm()
{
    // Read before deleting and rebuilding, so the browser can be put back on the same folder
    // afterwards.
    const auto folderPath = manager.getSelectedFolderPath();

    // A failed or refused deletion leaves the window open and the tree untouched.
    if (! deleteTarget())
        return;

    // The order matters: the tree is rebuilt first, the browser is laid out for the new columns,
    // and only then is the selection restored. The window detaches itself last.
    manager.rebuildTree();
    manager.resized();
    manager.restoreSelectedFolderPath (folderPath);
    close();
}

bool qf_PresetManagerDeleteWindow::deleteTarget() const
{
    // Only what the window names, and only below the preset folder: never the folder itself,
    // nor anything a stale path or a link inside it would lead to.
    const juce::File target (targetPath);
    // An empty path, or a target outside the preset folder, is refused with false.
    if (targetPath.isEmpty() || ! qf::isInsideFolder (manager.getLibrary().getPresetsFolder(), target))
        return false;

    // A link that points at a folder is not walked into; it goes to deleteFile as a single entry.
    // deleteRecursively(false) does not follow links found inside the folder either.
    if (target.isDirectory() && ! target.isSymbolicLink())
        return target.deleteRecursively (false);

    return target.deleteFile();
}

void qf_PresetManagerDeleteWindow::close()
{
    // Only detaches the window from its parent. If it is already detached, this does nothing.
    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}
