#include "presets/library/PresetNode.h"
#include "tests/presets/browser/BrowserFixture.h"
#include "tests/support/Screenshots.h"

namespace
{
const juce::String longName ("A Name That Runs Far Too Long For Any Column Of The Browser");

// A name too long for its row is cut with an ellipsis before what the row draws at its right
// (the favourite star, a sample's picture, the highlight's end): there the row looks exactly
// as it does without a name.
class PresetRowName : public BrowserFixture
{
protected:
    struct Row
    {
        const char* fileName;
        bool favourite;
    };

    // The rows of the "Long" folder, each tested with a long name in place of its own.
    static constexpr Row rows[] = {
        { "Favourite", true },
        { "Plain", false },
        { "Loop", false },
        { "Kit", false },
    };

    qf_PresetManager& makeLongFolderBrowser (int width, int height)
    {
        const auto favourite = writePreset ("Long/Favourite.qfpreset", "Favourite");
        writePreset ("Long/Plain.qfpreset", "Plain");
        writeFile ("Long/Loop.qfpreset", "<VexmoorSettings PresetName=\"Loop\" Sample=\"1\"><Parameters/></VexmoorSettings>");
        writePreset ("Long/Kit/Snare.qfpreset", "Snare");

        auto& made = makeBrowser (width, height);
        made.toggleFavorite (favourite.getFullPathName());
        made.rebuildTree();
        made.resized();
        made.setVisible (true);
        made.setAlpha (1.0f);
        clickRow (0, "Long");
        return made;
    }

    qf_PresetManagerColumn& longFolder() const { return column (1); }

    juce::ValueTree rowNode (const juce::String& name) const
    {
        const auto row = rowNamed (longFolder(), name);
        EXPECT_GE (row, 0) << name;
        return longFolder().getNode().getChild (row);
    }

    // The column as the user sees it, with the row named `name` showing `shownName` instead.
    juce::Image renderWithName (const juce::String& name, const juce::String& shownName, bool selected) const
    {
        auto& list = longFolder().getListBox();
        const auto index = rowNamed (longFolder(), name);
        auto node = longFolder().getNode().getChild (index);
        node.setProperty (presetNodeProperties::name, shownName, nullptr);
        selectOnly (list, selected ? index : -1);
        auto image = longFolder().createComponentSnapshot (longFolder().getLocalBounds(), true, 1.0f);
        node.setProperty (presetNodeProperties::name, name, nullptr);
        return image;
    }

    // Shows the row as selected without choosing it; -1 shows none.
    static void selectOnly (juce::ListBox& list, int row)
    {
        juce::SparseSet<int> rowsToShow;

        if (row >= 0)
            rowsToShow.addRange ({ row, row + 1 });

        list.setSelectedRows (rowsToShow, juce::dontSendNotification);
    }

    // Leftmost drawn column in the right half of the row, or the highlight's end when the row
    // draws nothing there.
    static int decorationLeft (const juce::Image& unnamed, juce::Rectangle<int> row)
    {
        for (int x = row.getCentreX(); x < row.getRight(); ++x)
            for (int y = row.getY(); y < row.getBottom(); ++y)
                if (unnamed.getPixelAt (x, y).getAlpha() > 0)
                    return x;

        return juce::roundToInt (0.95f * static_cast<float> (row.getWidth()));
    }
};

TEST_F (PresetRowName, LongNamesStopShortOfTheStarPictureAndHighlightEnd)
{
    for (const auto size : { juce::Point<int> (600, 200), juce::Point<int> (900, 300), juce::Point<int> (1800, 600) })
    {
        const auto sizeName = juce::String (size.x) + "x" + juce::String (size.y);
        SCOPED_TRACE (sizeName);
        makeLongFolderBrowser (size.x, size.y);
        ASSERT_EQ (browser->getNumColumns(), 2);
        const auto u = browser->getUnit();

        for (const auto& row : rows)
        {
            SCOPED_TRACE (row.fileName);
            const auto index = rowNamed (longFolder(), row.fileName);
            ASSERT_GE (index, 0);
            EXPECT_EQ (browser->isFavorite (rowNode (row.fileName)[presetNodeProperties::path].toString()), row.favourite);
            const auto area = longFolder().getListBox().getRowPosition (index, true);
            const auto zoneLeft = decorationLeft (renderWithName (row.fileName, {}, false), area);

            for (const auto selected : { false, true })
            {
                SCOPED_TRACE (selected ? "selected" : "not selected");
                const auto unnamed = renderWithName (row.fileName, {}, selected);
                const auto named = renderWithName (row.fileName, longName, selected);

                // A quarter unit of the gap before the decoration stays clear as well.
                const auto clear = area.withLeft (zoneLeft - juce::roundToInt (0.25f * u));
                EXPECT_TRUE (samePixels (named, unnamed, clear)) << "text at or right of x " << clear.getX();

                // The cut name with its ellipsis runs up to the gap.
                const auto beforeGap = area.withLeft (zoneLeft - juce::roundToInt (2.0f * u)).withRight (clear.getX());
                EXPECT_FALSE (samePixels (named, unnamed, beforeGap)) << "no text left of x " << beforeGap.getRight();
            }
        }

        // The picture to look at: every row long, the favourite selected.
        for (const auto& row : rows)
            rowNode (row.fileName)
                .setProperty (presetNodeProperties::name, juce::String (row.fileName) + " - " + longName, nullptr);
        const auto favourite = rowNamed (longFolder(), juce::String (rows[0].fileName) + " - " + longName);
        selectOnly (longFolder().getListBox(), favourite);
        saveSnapshot (*browser, "preset-row-long-names-" + sizeName + ".png");

        browser.reset();
        folder.deleteRecursively();
        folder.createDirectory();
    }
}
} // namespace
