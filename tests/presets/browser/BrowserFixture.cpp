/*
 * Test fixture around the preset browser. makeBrowser scans the folder into the processor, builds
 * a qf_PresetManager on it and places it over the whole window. The other helpers find columns and
 * rows by name, read the selection, fake left-button clicks on a row, look up a file's index in
 * the browser's library and compare image areas pixel by pixel. makeBrowser must run before any
 * helper that reaches browser.
 */
#include "tests/presets/browser/BrowserFixture.h"

#include "presets/library/PresetNode.h"

#include <BinaryData.h>

BrowserFixture::~BrowserFixture()
{
    // Fades still running hold images of the browser in the window.
    juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
    // The browser is destroyed here in the destructor's body, before any member of the fixture is
    // destroyed.
    browser.reset();
}

qf_PresetManager& BrowserFixture::makeBrowser (int width, int height)
{
    // The old browser goes first, and the folder is scanned before the new one is built on it.
    browser.reset();
    processor.scanProgramFolder (folder);
    browser = std::make_unique<qf_PresetManager> (processor, folder);
    browser->setTypefaces (
        juce::Typeface::createSystemTypefaceFor (BinaryData::DosisBook_otf, BinaryData::DosisBook_otfSize),
        juce::Typeface::createSystemTypefaceFor (BinaryData::DosisSemiBold_otf, BinaryData::DosisSemiBold_otfSize));
    window.setBounds (0, 0, width, height);
    // addChildComponent adds the browser without changing its visibility.
    window.addChildComponent (*browser);
    browser->setBounds (window.getLocalBounds());
    return *browser;
}

int BrowserFixture::rowNamed (const qf_PresetManagerColumn& column, const juce::String& name)
{
    const auto& node = column.getNode();

    // Returns the first child of the column's node whose name matches, or -1 when none does.
    for (int row = 0; row < node.getNumChildren(); ++row)
        if (node.getChild (row)[presetNodeProperties::name].toString() == name)
            return row;

    return -1;
}

juce::String BrowserFixture::selectedName (const qf_PresetManagerColumn& column)
{
    const auto row = column.getListBox().getSelectedRow (0);
    return row < 0 ? juce::String ("<none>") : column.getNode().getChild (row)[presetNodeProperties::name].toString();
}

qf_PresetManagerColumn& BrowserFixture::column (int index) const
{
    auto* found = browser->getColumn (index);
    // A missing column is recorded as a failure naming the index.
    EXPECT_NE (found, nullptr) << "no column " << index;
    return *found;
}

void BrowserFixture::clickRow (int columnIndex, const juce::String& name) const
{
    auto& target = column (columnIndex);
    const auto row = rowNamed (target, name);
    // ASSERT returns from this helper, not from the test, when the row is missing.
    ASSERT_GE (row, 0) << name.toStdString();

    // Selecting reports the row, then the same press reports the click.
    target.getListBox().selectRow (row);
    // The click lands 1 unit in from the row's left edge.
    target.listBoxItemClicked (row, makeRowClick (target, row, 1));
}

juce::Component* BrowserFixture::rowComponentOf (qf_PresetManagerColumn& column, int row)
{
    auto& list = column.getListBox();
    // Finds the component at the centre of the row's rectangle, in the list box's own coordinates;
    // the result is null when nothing is there.
    return list.getComponentAt (list.getRowPosition (row, true).getCentre());
}

juce::MouseEvent BrowserFixture::makeRowClick (qf_PresetManagerColumn& column, int row, int x, int numberOfClicks)
{
    auto* rowComponent = rowComponentOf (column, row);
    // With no row component, the list box itself receives the click.
    auto& target = rowComponent != nullptr ? *rowComponent : static_cast<juce::Component&> (column.getListBox());
    // The click sits halfway down the target, at the given x.
    const juce::Point<float> position (static_cast<float> (x), static_cast<float> (target.getHeight()) / 2.0f);
    const auto now = juce::Time::getCurrentTime();

    // The event and its mouse-down share the position and the time, with the left button only and
    // no drag.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position,
             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &target,
             &target,
             now,
             position,
             now,
             numberOfClicks,
             false };
}

// Returns -1 when the file is not among the library's preset files.
int BrowserFixture::indexOfPreset (const juce::File& file) const { return browser->getLibrary().getPresetFiles().indexOf (file); }

bool BrowserFixture::samePixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // Both images are read at the same coordinates within area. The first difference returns
    // false, and an empty area gives true.
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}
