#include "presets/browser/qf_PresetManager.h"

#include "presets/browser/BrowserKeys.h"
#include "presets/browser/PresetBrowserButtons.h"
#include "presets/browser/PresetBrowserCommands.h"
#include "presets/browser/PresetBrowserIcons.h"
#include "presets/browser/qf_PresetManagerColumn.h"

#include <BinaryData.h>

namespace
{
constexpr int fadeMilliseconds = 250;

juce::Typeface::Ptr makeTypeface (const void* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor (data, static_cast<size_t> (size));
}

// Each coordinate is rounded on its own, halves to the even neighbour.
juce::Rectangle<int> roundedRectangle (float x, float y, float width, float height)
{
    return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (width), juce::roundToInt (height) };
}
} // namespace

qf_PresetManager::qf_PresetManager (qf_AudioProcessor& owner, const juce::File& presetsFolder)
    : processor (owner)
    , library (owner, presetsFolder)
{
    setWantsKeyboardFocus (true);

    // The owner hands over its own faces right after construction.
    regularTypeface = makeTypeface (BinaryData::DosisBook_otf, BinaryData::DosisBook_otfSize);
    semiboldTypeface = makeTypeface (BinaryData::DosisBold_otf, BinaryData::DosisBold_otfSize);

    copyIcon = PresetBrowserIcons::createCopyIcon();
    pasteIcon = PresetBrowserIcons::createPasteIcon();

    // The library has just read the folder: only the first column is missing.
    openFirstColumn();
    createButtons();
    commands = std::make_unique<PresetBrowserCommands> (*this);
}

qf_PresetManager::~qf_PresetManager()
{
    // A focused list or field deleted with the members would hand the focus to this browser.
    beingDestroyed = true;
    giveAwayKeyboardFocus();
}

void qf_PresetManager::createButtons()
{
    for (int index = 0; index < numPresetBrowserButtons; ++index)
    {
        auto& button = buttons[static_cast<size_t> (index)];
        button = std::make_unique<juce::TextButton> (juce::String());
        addAndMakeVisible (*button);
        button->setComponentID (juce::String (index));
        button->setName (presetButtonLabels[index]);
        // The strip paints the buttons; they only take clicks.
        button->setAlpha (0.0f);
        leaveKeyboardFocusAlone (*button);
        button->addListener (this);
        button->setTooltip (juce::translate (presetButtonTooltips[index]));
    }
}

void qf_PresetManager::show (bool shouldShow)
{
    JUCE_ASSERT_MESSAGE_THREAD

    animateTo (shouldShow ? 1.0f : 0.0f);

    if (! shouldShow)
        return;

    notice.clear();
    stateSnapshot = getStateAsXmlText();
    snapshotPresetName = processor.getCurrentPresetName();
    snapshotPresetFile = processor.getCurrentPresetFile();

    revealCurrentPreset();
}

void qf_PresetManager::setNotice (const juce::String& text)
{
    if (text == notice)
        return;

    notice = text;
    repaint();
}

void qf_PresetManager::visibilityChanged()
{
    if (beingDestroyed)
        return;

    // Hidden at once or by a fade: its windows go with it, so none is left to show up again.
    if (! isVisible())
    {
        if (commands != nullptr)
            commands->closeWindows();

        return;
    }

    if (isShowing())
        grabKeyboardFocus();
}

void qf_PresetManager::focusGained (FocusChangeType)
{
    // The browser only passes the keys on: its Escape and Return still reach it from the list.
    if (! beingDestroyed)
        focusFront();
}

void qf_PresetManager::childrenChanged()
{
    if (! beingDestroyed)
        updateListKeys();
}

void qf_PresetManager::updateListKeys()
{
    // The commands come last in the constructor; the columns before them are added with none open.
    const auto takeKeys = commands == nullptr || commands->getOpenWindow() == nullptr;

    for (int index = 0; index < columns.size(); ++index)
        columns.getUnchecked (index)->setListTakesKeys (takeKeys);
}

void qf_PresetManager::focusFront()
{
    // A window closing hands the focus here before the browser hears that its children changed.
    updateListKeys();

    if (auto* window = commands->getOpenWindow())
    {
        window->grabKeyboardFocus();
        return;
    }

    for (int index = columns.size(); --index > 0;)
    {
        if (columns.getUnchecked (index)->getListBox().getNumSelectedRows() > 0)
        {
            focusColumn (index);
            return;
        }
    }

    focusColumn (0);
}

bool qf_PresetManager::hasOpenWindow() const { return commands->getOpenWindow() != nullptr; }

void qf_PresetManager::fadeOut()
{
    JUCE_ASSERT_MESSAGE_THREAD
    animateTo (0.0f);
}

void qf_PresetManager::animateTo (float alpha)
{
    // With a proxy the framework swaps the browser for an image of it at once and fades that.
    juce::Desktop::getInstance().getAnimator().animateComponent (this, getBounds(), alpha, fadeMilliseconds, true, 1.0, 1.0);
}

void qf_PresetManager::restoreSnapshot()
{
    if (stateSnapshot.isEmpty())
        return;

    applyStateXmlText (stateSnapshot);
    processor.setCurrentPresetName (snapshotPresetName);
    processor.setCurrentPresetFile (snapshotPresetFile);
    repaintWindow();
}

void qf_PresetManager::repaintWindow()
{
    if (auto* window = getTopLevelComponent())
        window->repaint();
}

void qf_PresetManager::setTypefaces (juce::Typeface::Ptr regular, juce::Typeface::Ptr semibold)
{
    if (regularTypeface != regular)
        regularTypeface = regular;

    if (semiboldTypeface != semibold)
        semiboldTypeface = semibold;
}

void qf_PresetManager::stepPreset (bool next) { library.stepPreset (next); }

juce::String qf_PresetManager::getCurrentPresetPath() const { return library.getCurrentPresetPath(); }

void qf_PresetManager::toggleFavorite (const juce::String& presetPath) { library.getFavoriteList().toggleFavorite (presetPath); }

bool qf_PresetManager::isFavorite (const juce::String& presetPath) const
{
    return library.getFavoriteList().isFavorite (presetPath);
}

void qf_PresetManager::toggleFavoriteFromRow (const juce::String& presetPath)
{
    const auto folderPath = getSelectedFolderPath();
    toggleFavorite (presetPath);

    juce::MessageManager::callAsync (
        [browser = juce::Component::SafePointer<qf_PresetManager> (this), folderPath]
        {
            if (browser == nullptr)
                return;

            browser->rebuildTree();
            browser->resized();
            browser->restoreSelectedFolderPath (folderPath);
        });
}

juce::String qf_PresetManager::getStateAsXmlText() const { return library.getStateAsXmlText(); }

void qf_PresetManager::applyStateXmlText (const juce::String& text) { library.applyStateXmlText (text); }

void qf_PresetManager::resized()
{
    unit = static_cast<float> (getWidth()) * 0.01f;
    layoutArea = getLocalBounds().toFloat();

    const auto u = unit;
    const auto width = static_cast<float> (getWidth());
    const auto height = static_cast<float> (getHeight());
    const auto columnWidth = (width - stripWidthUnits * u) / 4.0f;

    for (int k = 0; k < columns.size(); ++k)
    {
        auto* column = columns.getUnchecked (k);
        column->setUnit (u);
        column->setBounds (roundedRectangle (stripWidthUnits * u + static_cast<float> (k) * columnWidth + u, u,
                                             juce::jmax (0.0f, columnWidth - 2.0f * u), juce::jmax (0.0f, height - 2.0f * u)));
    }

    const auto bottom = static_cast<float> (getBottom());
    const auto place = [this] (int index, float x, float y, float w, float h)
    { getButton (index).setBounds (roundedRectangle (layoutArea.getX() + x, layoutArea.getY() + y, w, h)); };

    const auto buttonHeight = 2.75f * u;
    const auto wide = 14.0f * u;
    const auto half = 6.75f * u;
    const auto left = 2.0f * u;
    const auto right = 9.25f * u;

    place (saveButton, left, 2.0f * u, wide, buttonHeight);
    place (deleteButton, left, 5.25f * u, wide, buttonHeight);
    place (importButton, left, 15.5f * u, wide, buttonHeight);
    place (exportButton, left, 18.75f * u, wide, buttonHeight);
    place (cancelButton, left, bottom - 5.0f * u, half, buttonHeight);
    place (closeButton, right, bottom - 5.0f * u, half, buttonHeight);

    // Without a download the button keeps its empty bounds, so no click can reach it.
    if (processor.factoryDownloadAvailable)
        place (downloadButton, width / 2.0f - 10.0f * u, height / 2.0f - 13.0f * u, 20.0f * u, buttonHeight);

    place (copyButton, left, 9.0f * u, half, buttonHeight);
    place (pasteButton, right, 9.0f * u, half, buttonHeight);
}

bool qf_PresetManager::keyPressed (const juce::KeyPress& key)
{
    // A window covers the browser: the keys are its alone, wherever the focus was left.
    if (auto* window = commands->getOpenWindow())
        return window->keyPressed (key);

    if (isUnmodifiedKey (key, juce::KeyPress::escapeKey))
    {
        restoreSnapshot();
        fadeOut();
        return true;
    }

    if (isUnmodifiedKey (key, juce::KeyPress::returnKey))
    {
        fadeOut();
        return true;
    }

    return false;
}

void qf_PresetManager::buttonClicked (juce::Button* button)
{
    // The ID's leading digits; an ID without any reads as 0.
    commands->run (button->getComponentID().getIntValue());
}
