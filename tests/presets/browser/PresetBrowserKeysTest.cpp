/*
 * Checks how browser columns handle keys and star clicks, without a window. It calls keyPressed on
 * columns and the browser, and mouseDown and mouseUp on a row's own component. Right and Left move
 * between columns, and a key the column does not take returns false so it goes on to the parent. A
 * star click marks the preset at once, while the rebuild of the columns waits for pending
 * messages. The selected folder path is restored after a rebuild as far as the folders still
 * exist.
 */
#include "tests/presets/browser/BrowserFixture.h"
#include "tests/support/MessageLoop.h"

namespace
{
using Names = juce::StringArray;

class PresetBrowserKeys : public BrowserFixture
{
protected:
    // The key carries no text character, so only the key code and the modifiers count.
    static juce::KeyPress key (int code, int modifiers = 0) { return { code, juce::ModifierKeys (modifiers), 0 }; }

    // Presses and releases the left button at x on a row, through the list's own row.
    void pressRow (int columnIndex, int row, int x)
    {
        auto& target = column (columnIndex);
        auto* rowComponent = rowComponentOf (target, row);
        ASSERT_NE (rowComponent, nullptr);
        // The same event is used for the press and the release, and it goes straight to the row.
        // This skips the peer and its click counting.
        const auto event = makeRowClick (target, row, x);
        rowComponent->mouseDown (event);
        rowComponent->mouseUp (event);
    }

    // An x inside the star zone of a row of the column.
    int starX (int columnIndex) { return column (columnIndex).getListBox().getWidth() - 4; }
};

TEST_F (PresetBrowserKeys, RightChoosesTheFirstRowOfTheNextColumn)
{
    writePreset ("A/x.qfpreset", "x", 33.0f);
    writePreset ("A/y.qfpreset", "y", 66.0f);
    auto& made = makeBrowser();
    clickRow (0, "A");
    // Depth is set away from every preset value, so a load can be seen by its change.
    setParameter ("Depth", 5.0f);

    EXPECT_TRUE (column (0).keyPressed (key (juce::KeyPress::rightKey)));
    EXPECT_EQ (selectedName (column (1)), "x");
    EXPECT_EQ (parameterValue ("Depth"), 33.0f);

    // Row 0 already chosen: the focus moves, nothing is chosen again.
    setParameter ("Depth", 5.0f);
    // Because row 0 is already chosen, a second Right only moves the focus; Depth staying at 5
    // shows that nothing was loaded again.
    EXPECT_TRUE (column (0).keyPressed (key (juce::KeyPress::rightKey)));
    EXPECT_EQ (parameterValue ("Depth"), 5.0f);

    // No column to the right: the key goes on to the browser.
    EXPECT_FALSE (column (1).keyPressed (key (juce::KeyPress::rightKey)));
    EXPECT_EQ (made.getNumColumns(), 2);
}

TEST_F (PresetBrowserKeys, LeftClearsTheColumnAndKeepsTheChain)
{
    writePreset ("A/B/x.qfpreset", "x");
    auto& made = makeBrowser();
    clickRow (0, "A");
    clickRow (1, "B");
    const auto path = made.getSelectedPath();

    // Left clears this column's selection but keeps its contents and the chain to its left, so the
    // count and the selected path stay the same.
    EXPECT_TRUE (column (1).keyPressed (key (juce::KeyPress::leftKey)));
    EXPECT_EQ (selectedName (column (1)), "<none>");
    EXPECT_EQ (selectedName (column (0)), "A");
    EXPECT_EQ (made.getNumColumns(), 3);
    EXPECT_EQ (made.getSelectedPath(), path);

    // The first column has nothing to its left, so the key is not taken.
    EXPECT_FALSE (column (0).keyPressed (key (juce::KeyPress::leftKey)));
}

TEST_F (PresetBrowserKeys, ModifiedKeysAndOtherKeysGoOnToTheParent)
{
    writePreset ("Start.qfpreset", "Start", 25.0f);
    writePreset ("A/x.qfpreset", "x");
    auto& made = makeBrowser();
    clickRow (0, "A");
    made.setVisible (true);
    // The browser is shown, so Escape or Return would have something to close or restore if they
    // were taken.
    made.show (true);
    setParameter ("Depth", 5.0f);

    for (const auto modifier :
         { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
    {
        SCOPED_TRACE (modifier);
        EXPECT_FALSE (column (0).keyPressed (key (juce::KeyPress::rightKey, modifier)));
        EXPECT_FALSE (column (1).keyPressed (key (juce::KeyPress::leftKey, modifier)));
        EXPECT_FALSE (column (0).keyPressed (key (juce::KeyPress::returnKey, modifier)));
        EXPECT_FALSE (made.keyPressed (key (juce::KeyPress::escapeKey, modifier)));
        EXPECT_FALSE (made.keyPressed (key (juce::KeyPress::returnKey, modifier)));
    }

    // Plain keys the column does not handle, including Escape, return false so the browser can
    // take them.
    EXPECT_FALSE (column (0).keyPressed (key ('a')));
    EXPECT_FALSE (column (0).keyPressed (key (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (made.keyPressed (key (juce::KeyPress::leftKey)));
    EXPECT_EQ (parameterValue ("Depth"), 5.0f) << "nothing restored";
}

TEST_F (PresetBrowserKeys, EscapeWithoutASnapshotOnlyCloses)
{
    writePreset ("Start.qfpreset", "Start", 25.0f);
    auto& made = makeBrowser();
    made.setVisible (true);
    setParameter ("Depth", 5.0f);

    // The browser was never shown with show(true), and Escape only hides it; Depth stays where it
    // was set.
    EXPECT_TRUE (made.keyPressed (key (juce::KeyPress::escapeKey)));
    EXPECT_EQ (parameterValue ("Depth"), 5.0f);
    EXPECT_FALSE (made.isVisible());
}

TEST_F (PresetBrowserKeys, StarZoneStartsThreeUnitsLeftOfTheRowsRightPart)
{
    writePreset ("A/x.qfpreset", "x");
    writePreset ("p.qfpreset", "p");
    makeBrowser();
    const auto& first = column (0);
    const auto width = first.getListBox().getWidth();
    // The zone starts 27 pixels left of 95% of the width; for a width of 200 that is 190 - 27 =
    // 163, so 163 is in and 162 is out.
    const auto zoneStart = 0.95f * static_cast<float> (width) - 27.0f;

    // A folder row is tested at the right edge, and it still does not hit.
    EXPECT_FALSE (first.isStarHit (rowNamed (first, "A"), width - 1, width)) << "folders carry no star";
    EXPECT_TRUE (first.isStarHit (rowNamed (first, "p"), static_cast<int> (std::ceil (zoneStart)), width));
    EXPECT_FALSE (first.isStarHit (rowNamed (first, "p"), static_cast<int> (std::ceil (zoneStart)) - 1, width));
    EXPECT_FALSE (first.isStarHit (17, width - 1, width)) << "no such row";
}

TEST_F (PresetBrowserKeys, StarClickTogglesAndReopensTheFoldersAfterTheClick)
{
    const auto preset = writePreset ("A/B/p.qfpreset", "p", 44.0f);
    writePreset ("A/B/q.qfpreset", "q");
    auto& made = makeBrowser();
    clickRow (0, "A");
    clickRow (1, "B");
    setParameter ("Depth", 5.0f);

    // The row has not been clicked yet, so this press both selects it and toggles its star.
    pressRow (2, rowNamed (column (2), "p"), starX (2));

    // The press on a row not yet selected chose it first; the mark is set at once.
    EXPECT_EQ (parameterValue ("Depth"), 44.0f);
    EXPECT_TRUE (made.isFavorite (preset.getFullPathName()));

    // The rebuild, which deletes the clicked column, waits until the click has returned.
    dispatchPendingMessages();

    ASSERT_EQ (made.getNumColumns(), 3);
    // After the rebuild, the first column starts with a Favorites entry, and the chain down to B
    // is opened again with no preset selected.
    EXPECT_EQ (childTypes (column (0).getNode())[0], "Favorites");
    EXPECT_EQ (selectedName (column (0)), "A");
    EXPECT_EQ (selectedName (column (1)), "B");
    EXPECT_EQ (selectedName (column (2)), "<none>");
    EXPECT_EQ (childNames (column (2).getNode()), Names ({ "p", "q" }));
}

TEST_F (PresetBrowserKeys, StarClickInTheFavoritesListRemovesTheLastFavourite)
{
    const auto preset = writePreset ("A/p.qfpreset", "p");
    auto& made = makeBrowser();
    // The favourite is set before the tree is built, so Favorites shows up as a row of the first
    // column.
    made.toggleFavorite (preset.getFullPathName());
    made.rebuildTree();
    made.resized();
    clickRow (0, "Favorites");
    ASSERT_EQ (made.getNumColumns(), 2);

    const auto row = rowNamed (column (1), "p");
    // The row is selected first, so the press only toggles the star and does not choose the row.
    column (1).getListBox().selectRow (row);
    pressRow (1, row, starX (1));
    dispatchPendingMessages();

    EXPECT_FALSE (made.isFavorite (preset.getFullPathName()));
    // With its last preset gone, Favorites leaves the tree, so only A is left and one column.
    EXPECT_EQ (made.getNumColumns(), 1);
    EXPECT_EQ (childNames (column (0).getNode()), Names ({ "A" }));
}

TEST_F (PresetBrowserKeys, BrowserDeletedBeforeTheDeferredRebuildIsLeftAlone)
{
    const auto preset = writePreset ("p.qfpreset", "p");
    auto& made = makeBrowser();
    pressRow (0, rowNamed (column (0), "p"), starX (0));
    EXPECT_TRUE (made.isFavorite (preset.getFullPathName()));

    // The browser is deleted while its rebuild is still pending; the test passes if handling the
    // messages touches nothing.
    browser.reset();
    dispatchPendingMessages();
}

TEST_F (PresetBrowserKeys, SelectedFolderPathCarriesAcrossARebuild)
{
    writePreset ("A/B/C/x.qfpreset", "x");
    writePreset ("Favorites/y.qfpreset", "y");
    auto& made = makeBrowser();
    clickRow (0, "A");
    clickRow (1, "B");
    clickRow (2, "C");
    EXPECT_EQ (made.getSelectedFolderPath(), Names ({ "A", "B", "C" }));

    // A rebuild drops the opened columns, leaving one, until the path is restored.
    made.rebuildTree();
    made.resized();
    EXPECT_EQ (made.getNumColumns(), 1);
    made.restoreSelectedFolderPath ({ "A", "B", "C" });
    EXPECT_EQ (made.getNumColumns(), 4);
    EXPECT_EQ (made.getSelectedFolderPath(), Names ({ "A", "B", "C" }));

    // A vanished folder reopens the path down to its parent.
    folder.getChildFile ("A/B").deleteRecursively();
    made.rebuildTree();
    made.resized();
    made.restoreSelectedFolderPath ({ "A", "B", "C" });
    EXPECT_EQ (made.getSelectedFolderPath(), Names ({ "A" }));
    EXPECT_EQ (made.getNumColumns(), 2);

    // Indexes outside the columns, on both sides, must be taken without failing.
    made.focusColumn (7);
    made.focusColumn (-1);
}
} // namespace
