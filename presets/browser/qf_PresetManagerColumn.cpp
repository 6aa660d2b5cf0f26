/*
 * One column of the preset browser: a ListBox whose model is this column, with one row for each
 * child of the column's node. Every row paints a highlight, an icon or sample picture, a favourite
 * star and a name. Clicks, selection changes and Return all go back to the browser, which opens
 * further columns or loads presets. A star click, though, goes to toggleFavoriteFromRow, which
 * deletes this column later. Left and Right move between neighbouring columns, and a key listener
 * sends keys to the browser while a window covers it.
 */
#include "presets/browser/qf_PresetManagerColumn.h"

#include "presets/browser/BrowserKeys.h"
#include "presets/browser/PresetBrowserIcons.h"
#include "presets/library/PresetNode.h"
#include "presets/browser/qf_PresetManager.h"

namespace
{
bool isType (const juce::ValueTree& node, int typeNumber) { return node.getType().toString() == presetNodeTypeNames[typeNumber]; }

// These rows open another column; they are not loaded.
bool listsChildren (const juce::ValueTree& node) { return isType (node, folderNodeType) || isType (node, favoritesNodeType); }

// Only these rows draw a star and accept a click on it.
bool carriesStar (const juce::ValueTree& node) { return isType (node, presetNodeType) || isType (node, sampleNodeType); }

// Room kept free between a row's name and what the row draws right of it.
constexpr float nameGapUnits = 0.5f;
} // namespace

qf_PresetManagerColumn::qf_PresetManagerColumn (qf_PresetManager& browser, juce::ValueTree nodeToList, int index)
    : manager (browser)
    , node (std::move (nodeToList))
    , columnIndex (index)
    , folderIcon (PresetBrowserIcons::createFolderIcon())
    , favoritesIcon (PresetBrowserIcons::createFavoritesIcon())
    , starFilledIcon (PresetBrowserIcons::createStarFilledIcon())
    , starOutlineIcon (PresetBrowserIcons::createStarOutlineIcon())
{
    const auto& colours = manager.getColours();

    listBox = std::make_unique<juce::ListBox>();
    addAndMakeVisible (*listBox);
    listBox->setModel (this);
    // While a save or delete window is open, keys that reach the list go to the browser, which
    // hands them to the window.
    listBox->addKeyListener (&coveredListKeys);
    // With one row at most, selectedRowsChanged names the single chosen row.
    listBox->setMultipleSelectionEnabled (false);

    listBox->setColour (juce::ListBox::textColourId, colours.brightText);
    // Transparent, so the browser's own background shows through.
    listBox->setColour (juce::ListBox::backgroundColourId, colours.background.withAlpha (static_cast<juce::uint8> (0)));
    listBox->getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId,
                                               colours.text.withAlpha (static_cast<juce::uint8> (0x80)));

    samplePicture = createSamplePicture (colours.brightText.withAlpha (static_cast<juce::uint8> (0x99)));
}

qf_PresetManagerColumn::~qf_PresetManagerColumn()
{
    // The list asks its model while it is torn down; detach it first.
    listBox->setModel (nullptr);
}

// The browser turns this off while a window is open, so a click cannot move the focus into the
// list.
void qf_PresetManagerColumn::setListTakesKeys (bool takesKeys) { listBox->setWantsKeyboardFocus (takesKeys); }

bool qf_PresetManagerColumn::CoveredListKeys::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    if (! manager.hasOpenWindow())
        return false;

    // The browser's result is ignored, so every key is consumed under a window, including keys the
    // window does not use.
    manager.keyPressed (key);
    return true;
}

juce::Image qf_PresetManagerColumn::createSamplePicture (juce::Colour colour)
{
    // Ten bars of random height stand for a waveform; every column draws its own.
    juce::Random random;
    juce::Image picture (juce::Image::ARGB, 200, 100, true);
    juce::Graphics g (picture);
    g.setColour (colour);

    for (int k = 0; k < 10; ++k)
    {
        // Bar heights run from 10 to 60 pixels, centred on y = 50. Bar k starts at x = 10k - 2, so
        // the bars span x = -2 to 92 of the 200-pixel width.
        const auto barHeight = 10.0f + 50.0f * random.nextFloat();
        g.fillRoundedRectangle (10.0f * static_cast<float> (k) - 2.0f, 50.0f - barHeight / 2.0f, 4.0f, barHeight, 2.0f);
    }

    return picture;
}

void qf_PresetManagerColumn::resized()
{
    // The cast truncates: with unit 9 a row is 22 pixels tall and the scroll bar is 4 pixels
    // thick.
    listBox->setRowHeight (static_cast<int> (2.5f * unit));
    listBox->setBounds (getLocalBounds());
    listBox->getViewport()->setScrollBarThickness (static_cast<int> (0.5f * unit));
}

juce::ValueTree qf_PresetManagerColumn::getRowNode (int row) const
{
    // An out-of-range row gives an invalid tree, which the callers treat as no row. This includes
    // the -1 reported when nothing is selected.
    if (! node.isValid() || ! juce::isPositiveAndBelow (row, node.getNumChildren()))
        return {};

    return node.getChild (row);
}

int qf_PresetManagerColumn::getNumRows() { return node.isValid() ? node.getNumChildren() : 0; }

void qf_PresetManagerColumn::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected)
{
    const auto rowNode = getRowNode (row);
    const auto& colours = manager.getColours();
    const auto u = unit;
    const auto h = static_cast<float> (height);
    // All row geometry uses 95% of the width: a 200-pixel list gives rowWidth 190.
    const auto rowWidth = 0.95f * static_cast<float> (width);

    // The colour is set even when the highlight is not filled, because the sample picture below
    // takes its opacity from it.
    g.setColour (listsChildren (rowNode) ? colours.hover.withAlpha (static_cast<juce::uint8> (0x80))
                                         : colours.accent.withAlpha (0.5f));

    if (rowIsSelected)
        g.fillRoundedRectangle (0.0f, 0.25f * u, juce::jmax (rowWidth, 0.0f), juce::jmax (h - 0.5f * u, 0.0f), 0.25f * h);

    const juce::Rectangle<float> iconArea (u, 0.5f * u, juce::jmax (rowWidth - u, 0.0f), juce::jmax (h - u, 0.0f));
    const auto pictureArea = getSamplePictureArea (rowWidth, height);
    paintRowIcon (g, rowNode, iconArea, pictureArea, rowIsSelected);

    // The star is a 1.5-unit square ending one unit inside rowWidth. With unit 9 and rowWidth 190
    // it spans x = 167.5 to 181.
    const juce::Rectangle<float> starArea (rowWidth - 2.5f * u, h / 2.0f - 0.75f * u, 1.5f * u, 1.5f * u);

    if (carriesStar (rowNode))
        paintStar (g, rowNode[presetNodeProperties::path].toString(), starArea, rowIsSelected);

    // The name ends short of what the row draws at its right, and within the highlight.
    auto nameRight = rowWidth;

    if (isType (rowNode, sampleNodeType))
        nameRight = juce::jmin (nameRight, pictureArea.getX());

    if (carriesStar (rowNode))
        nameRight = juce::jmin (nameRight, starArea.getX());

    g.setColour (rowIsSelected ? colours.brightText : colours.text);
    g.setFont (juce::Font (rowIsSelected ? manager.getSemiboldTypeface() : manager.getRegularTypeface()));
    g.setFont (1.4f * u);

    const auto textLeft = listsChildren (rowNode) ? 3.25f * u : u;
    // The name is cut off 0.5 units before the star or picture. For a preset with unit 9 and
    // rowWidth 190: textLeft 9, then min(9 + 171, 167.5 - 4.5) = 163, giving a width of 154.
    const auto textRight = juce::jmin (textLeft + 0.9f * rowWidth, nameRight - nameGapUnits * u);
    g.drawText (rowNode[presetNodeProperties::name].toString(),
                juce::Rectangle<float> (textLeft, 0.0f, juce::jmax (textRight - textLeft, 0.0f), h),
                juce::Justification::centredLeft, true);
}

juce::Rectangle<float> qf_PresetManagerColumn::getSamplePictureArea (float rowWidth, int rowHeight) const
{
    // Right-aligned in a box that runs 2u past the highlight, as tall as the row.
    const juce::Rectangle<int> box (juce::roundToInt (2.0f * unit), 0, juce::roundToInt (rowWidth), rowHeight);
    // The 200 x 100 picture is scaled to the row height and pushed right. With a 22-pixel row,
    // unit 9 and rowWidth 190, the box is x = 18 to 208, so the picture is 44 x 22 at x = 164 to
    // 208.
    return juce::RectanglePlacement (juce::RectanglePlacement::xRight)
        .appliedTo (samplePicture.getBounds().toFloat(), box.toFloat());
}

void qf_PresetManagerColumn::paintRowIcon (juce::Graphics& g, const juce::ValueTree& rowNode, juce::Rectangle<float> iconArea,
                                           juce::Rectangle<float> pictureArea, bool rowIsSelected) const
{
    // Unselected rows draw their icons at three quarters opacity.
    const auto opacity = rowIsSelected ? 1.0f : 0.75f;

    if (isType (rowNode, favoritesNodeType))
        favoritesIcon->drawWithin (g, iconArea, juce::RectanglePlacement::xLeft, opacity);
    else if (isType (rowNode, folderNodeType))
        folderIcon->drawWithin (g, iconArea, juce::RectanglePlacement::xLeft, opacity);
    else if (isType (rowNode, sampleNodeType))
        // Drawn at the highlight colour's opacity, which is still the current colour.
        g.drawImage (samplePicture, pictureArea);
}

void qf_PresetManagerColumn::paintStar (juce::Graphics& g, const juce::String& presetPath, juce::Rectangle<float> area,
                                        bool rowIsSelected) const
{
    // A row with no path draws no star.
    if (presetPath.isEmpty())
        return;

    // Outlined stars are drawn fainter than filled ones, at 0.5 or 0.3 against 1 or 0.75.
    if (manager.isFavorite (presetPath))
        starFilledIcon->drawWithin (g, area, juce::RectanglePlacement::centred, rowIsSelected ? 1.0f : 0.75f);
    else
        starOutlineIcon->drawWithin (g, area, juce::RectanglePlacement::centred, rowIsSelected ? 0.5f : 0.3f);
}

bool qf_PresetManagerColumn::isStarHit (int row, int x, int listWidth) const
{
    // The hit zone is wider than the drawn star: with width 200 and unit 9, any x from 163 onward
    // counts.
    return carriesStar (getRowNode (row)) && static_cast<float> (x) >= 0.95f * static_cast<float> (listWidth) - 3.0f * unit;
}

void qf_PresetManagerColumn::listBoxItemClicked (int row, const juce::MouseEvent& event)
{
    if (isStarHit (row, event.x, listBox->getWidth()))
    {
        const auto path = getRowNode (row)[presetNodeProperties::path].toString();

        // A star click on a row without a path falls through and chooses the row like any other
        // click.
        if (path.isNotEmpty())
        {
            // The browser rebuilds later and deletes this column then: nothing runs here after.
            manager.toggleFavoriteFromRow (path);
            return;
        }
    }

    rowChosen (row);
}

void qf_PresetManagerColumn::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    // A double-click on a preset or sample closes the browser. On a folder or the favourites row
    // it does nothing more than the click already did.
    if (! listsChildren (getRowNode (row)))
        manager.fadeOut();
}

// When the selection is cleared, lastRowSelected is -1; getRowNode makes that invalid, so nothing
// is chosen.
void qf_PresetManagerColumn::selectedRowsChanged (int lastRowSelected) { rowChosen (lastRowSelected); }

// Return from the list takes the browser's own path: it goes to the window if one is open,
// otherwise the browser fades out.
void qf_PresetManagerColumn::returnKeyPressed (int) { manager.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); }

void qf_PresetManagerColumn::rowChosen (int row)
{
    const auto rowNode = getRowNode (row);

    if (! rowNode.isValid())
        return;

    manager.selectNode (rowNode, columnIndex);
    // The whole window is repainted so the editor shows the newly loaded preset name.
    manager.repaintWindow();
}

juce::String qf_PresetManagerColumn::getSelectedFolderName() const
{
    // The result is empty with nothing selected or with a preset selected.
    const auto rowNode = getRowNode (listBox->getSelectedRow (0));
    return listsChildren (rowNode) ? rowNode[presetNodeProperties::name].toString() : juce::String();
}

bool qf_PresetManagerColumn::keyPressed (const juce::KeyPress& key)
{
    // Under a window the browser hands every key to the window.
    if (manager.hasOpenWindow())
        return false;

    if (isUnmodifiedKey (key, juce::KeyPress::leftKey))
    {
        // The first column has no left neighbour; returning false lets the key travel on.
        if (columnIndex == 0)
            return false;

        // Clearing this column's selection reports row -1, which chooses nothing.
        listBox->deselectAllRows();
        manager.focusColumn (columnIndex - 1);
        return true;
    }

    if (isUnmodifiedKey (key, juce::KeyPress::rightKey))
    {
        // An index past the last column gives nullptr.
        auto* next = manager.getColumn (columnIndex + 1);

        if (next == nullptr)
            return false;

        next->getListBox().grabKeyboardFocus();
        // Selecting row 0 fires selectedRowsChanged, so that row is chosen at once and may open
        // another column.
        next->getListBox().selectRow (0);
        return true;
    }

    if (isUnmodifiedKey (key, juce::KeyPress::returnKey))
    {
        // Return closes the browser without restoring the snapshot, which keeps the chosen preset.
        manager.fadeOut();
        return true;
    }

    return false;
}
