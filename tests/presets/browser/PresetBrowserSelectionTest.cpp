/*
 * Checks how the column browser selects, reveals and loads presets, and how it keeps the
 * processor's current name, file and host program in step. Each test writes preset files into the
 * fixture's folder, builds a browser and drives it with row clicks, key presses and show calls. It
 * then compares column contents, the selected path, the Depth parameter and the number of host
 * notifications. makeCurrent sets Depth to 5, a value that no written preset uses, so an unwanted
 * load shows up as a changed Depth. The Export and Delete button names show whether a preset or a
 * folder counts as selected.
 */
#include "presets/browser/PresetBrowserButtons.h"
#include "tests/presets/browser/BrowserFixture.h"
#include "tests/support/MessageLoop.h"

namespace
{
using Names = juce::StringArray;

class PresetBrowserSelection : public BrowserFixture
{
protected:
    // Makes the preset the current one as a load would have left it, with other parameters.
    void makeCurrent (const juce::File& preset, const juce::String& name)
    {
        processor.setCurrentPresetName (name);
        processor.setCurrentPresetFile (preset);
        setParameter ("Depth", 5.0f);
    }

    // The button names change with the selection: "Export Single Preset" or "Export Folder As
    // Zip", and "Delete Preset" or "Delete Folder".
    juce::String exportLabel() const { return browser->getButton (exportButton).getName(); }
    juce::String deleteLabel() const { return browser->getButton (deleteButton).getName(); }
};

TEST_F (PresetBrowserSelection, ShowingRevealsAPresetThreeFoldersDeepWithoutLoadingIt)
{
    writePreset ("top.qfpreset", "top", 20.0f);
    const auto deep = writePreset ("A/B/C/deep.qfpreset", "Deep One", 80.0f);
    auto& made = makeBrowser();
    makeCurrent (deep, "Deep One");
    // Taken before show so the test can prove that revealing leaves the host program where it was.
    const auto index = processor.currentProgramIndex.load();

    // Counts the notifications the processor sends to the host from here on, so a count of 0 means
    // showing sent none.
    const HostNotificationCounter host (processor);
    made.setAlpha (0.0f);
    made.setVisible (true);
    made.show (true);

    // Three folder columns A, B and C, plus the one that holds the preset.
    ASSERT_EQ (made.getNumColumns(), 4);
    EXPECT_EQ (selectedName (column (0)), "A");
    EXPECT_EQ (selectedName (column (1)), "B");
    EXPECT_EQ (selectedName (column (2)), "C");
    EXPECT_EQ (selectedName (column (3)), "Deep One");

    // Depth is still the 5 set by makeCurrent, not the preset's 80, so revealing only selected the
    // row and did not load it.
    EXPECT_EQ (parameterValue ("Depth"), 5.0f);
    EXPECT_EQ (processor.currentProgramIndex.load(), index);
    EXPECT_EQ (host.count, 0);
    EXPECT_EQ (made.getSelectedPath(), deep.getFullPathName());
    EXPECT_EQ (exportLabel(), "Export Single Preset");
    EXPECT_EQ (deleteLabel(), "Delete Preset");
}

TEST_F (PresetBrowserSelection, RevealingAPresetAtTheTopSelectsItInTheFirstColumnOnly)
{
    writePreset ("A/inside.qfpreset", "inside");
    const auto top = writePreset ("top.qfpreset", "top");
    auto& made = makeBrowser();
    makeCurrent (top, "top");

    // A top-level preset lives in the first column, so revealing it opens no further column.
    made.revealCurrentPreset();

    EXPECT_EQ (made.getNumColumns(), 1);
    EXPECT_EQ (selectedName (column (0)), "top");
    EXPECT_EQ (parameterValue ("Depth"), 5.0f);
}

TEST_F (PresetBrowserSelection, RevealingAVanishedOrUnknownPresetChangesNothing)
{
    const auto gone = writePreset ("A/gone.qfpreset", "gone");
    auto& made = makeBrowser();

    makeCurrent (gone, "gone");
    // The file vanishes after it was made current, so revealing finds nothing to select and leaves
    // only the first column with no selected row.
    gone.deleteFile();
    made.revealCurrentPreset();
    EXPECT_EQ (made.getNumColumns(), 1);
    EXPECT_EQ (selectedName (column (0)), "<none>");

    // A path that never existed in the library is handled the same way.
    processor.setCurrentPresetFile (folder.getChildFile ("unknown.qfpreset"));
    made.revealCurrentPreset();
    EXPECT_EQ (made.getNumColumns(), 1);
}

TEST_F (PresetBrowserSelection, ChoosingAPresetInTheThirdColumnLoadsItAndMovesTheHostsProgram)
{
    writePreset ("first.qfpreset", "first", 10.0f);
    const auto preset = writePreset ("A/B/Bright.qfpreset", "Bright", 72.0f);
    auto& made = makeBrowser();
    // Depth starts at 5 so the value 72 below proves that the click loaded Bright.
    setParameter ("Depth", 5.0f);

    clickRow (0, "A");
    clickRow (1, "B");
    ASSERT_EQ (made.getNumColumns(), 3);

    const HostNotificationCounter host (processor);
    clickRow (2, "Bright");

    // Choosing a preset adds no column; the count stays at the three opened by A and B.
    EXPECT_EQ (made.getNumColumns(), 3);
    EXPECT_EQ (parameterValue ("Depth"), 72.0f);
    EXPECT_EQ (processor.getCurrentPresetName(), "Bright");
    EXPECT_EQ (processor.currentProgramIndex.load(), programIndexOf (preset));
    EXPECT_EQ (processor.getCurrentProgram(), programIndexOf (preset));
    // A load from the browser must tell the host, unlike a reveal.
    EXPECT_GT (host.count, 0);
    EXPECT_EQ (made.getSelectedPath(), preset.getFullPathName());
    EXPECT_EQ (made.getCurrentPresetPath(), preset.getFullPathName());
    EXPECT_EQ (exportLabel(), "Export Single Preset");
}

TEST_F (PresetBrowserSelection, ChoosingAFolderReplacesTheColumnsToItsRight)
{
    writePreset ("A/B/x.qfpreset", "x");
    writePreset ("Z/z.qfpreset", "z");
    auto& made = makeBrowser();

    clickRow (0, "A");
    clickRow (1, "B");
    ASSERT_EQ (made.getNumColumns(), 3);

    // A new choice in column 0 drops every column to its right and opens one for Z, which is why
    // the count falls from 3 to 2.
    clickRow (0, "Z");
    ASSERT_EQ (made.getNumColumns(), 2);
    EXPECT_EQ (childNames (column (1).getNode()), Names ({ "z" }));
    // The replacing column takes index 1, the slot of the column it replaced.
    EXPECT_EQ (column (1).getColumnIndex(), 1);
    EXPECT_EQ (made.getSelectedPath(), folder.getChildFile ("Z").getFullPathName());
    EXPECT_EQ (exportLabel(), "Export Folder As Zip");
    EXPECT_EQ (deleteLabel(), "Delete Folder");
}

TEST_F (PresetBrowserSelection, FavoritesRowListsTheFavouritesAndLoadsTheChosenFile)
{
    const auto first = writePreset ("A/Shared.qfpreset", "Shared in A", 30.0f);
    const auto second = writePreset ("B/Shared.qfpreset", "Shared in B", 60.0f);
    const auto other = writePreset ("B/Other.qfpreset", "Other", 40.0f);
    auto& made = makeBrowser();
    made.toggleFavorite (second.getFullPathName());
    made.toggleFavorite (other.getFullPathName());
    // toggleFavorite alone does not change the columns; rebuildTree and resized bring the
    // Favorites row into column 0.
    made.rebuildTree();
    made.resized();

    EXPECT_TRUE (made.isFavorite (second.getFullPathName()));
    EXPECT_FALSE (made.isFavorite (first.getFullPathName()));
    ASSERT_EQ (childTypes (column (0).getNode())[0], "Favorites");

    clickRow (0, "Favorites");
    ASSERT_EQ (made.getNumColumns(), 2);
    EXPECT_EQ (childNames (column (1).getNode()), Names ({ "Shared in B", "Other" }));
    // Opening Favorites selects no file path, yet the buttons act as for a folder.
    EXPECT_EQ (made.getSelectedPath(), "");
    EXPECT_EQ (exportLabel(), "Export Folder As Zip");
    EXPECT_EQ (deleteLabel(), "Delete Folder");

    // The chosen file itself becomes current, not the first file of its name.
    clickRow (1, "Shared in B");
    // Both files are named Shared.qfpreset; 60 rather than 30 shows that the file in B was loaded.
    EXPECT_EQ (parameterValue ("Depth"), 60.0f);
    EXPECT_EQ (processor.currentProgramIndex.load(), programIndexOf (second));
    EXPECT_EQ (made.getCurrentPresetPath(), second.getFullPathName());

    clickRow (1, "Other");
    EXPECT_EQ (processor.currentProgramIndex.load(), programIndexOf (other));
}

TEST_F (PresetBrowserSelection, EscapeRestoresStateNameAndProgramOfTheLastShow)
{
    const auto start = writePreset ("Start.qfpreset", "Start", 25.0f);
    writePreset ("Later.qfpreset", "Later", 90.0f);
    auto& made = makeBrowser();
    makeCurrent (start, "Start");
    // Recorded before show, whose snapshot Escape is expected to bring back.
    const auto startIndex = processor.currentProgramIndex.load();

    made.setVisible (true);
    made.show (true);
    clickRow (0, "Later");
    ASSERT_EQ (parameterValue ("Depth"), 90.0f);

    // Escape restores the Depth, name and program captured by the last show(true), here Depth 5
    // from makeCurrent.
    EXPECT_TRUE (made.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));

    EXPECT_EQ (parameterValue ("Depth"), 5.0f);
    EXPECT_EQ (processor.getCurrentPresetName(), "Start");
    EXPECT_EQ (processor.currentProgramIndex.load(), startIndex);
    // The browser is hidden as soon as Escape is handled, before any fade would have finished.
    EXPECT_FALSE (made.isVisible()) << "the fade swaps the browser for its image at once";

    // The snapshot stays: a second Escape restores the same state again.
    clickRow (0, "Later");
    EXPECT_TRUE (made.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (parameterValue ("Depth"), 5.0f);
}

TEST_F (PresetBrowserSelection, ReturnAndDoubleClickCloseWithoutRestoring)
{
    writePreset ("Start.qfpreset", "Start", 25.0f);
    writePreset ("Later.qfpreset", "Later", 90.0f);
    writePreset ("Folder/x.qfpreset", "x");
    auto& made = makeBrowser();

    // Shows the browser, loads Later, runs one way of closing and checks that the load is kept and
    // the browser hidden. It then sets Depth back to 5 so the next round's load of Later changes
    // Depth again.
    const auto loadLaterThen = [&] (const std::function<void()>& close)
    {
        made.setVisible (true);
        made.show (true);
        clickRow (0, "Later");
        close();
        EXPECT_EQ (parameterValue ("Depth"), 90.0f);
        EXPECT_EQ (processor.getCurrentPresetName(), "Later");
        EXPECT_FALSE (made.isVisible());
        setParameter ("Depth", 5.0f);
    };

    // The three ways to close: Return on the browser, Return on the first column, and a
    // double-click on the Later row.
    loadLaterThen ([&] { EXPECT_TRUE (made.keyPressed (juce::KeyPress (juce::KeyPress::returnKey))); });
    loadLaterThen ([&] { EXPECT_TRUE (column (0).keyPressed (juce::KeyPress (juce::KeyPress::returnKey))); });
    loadLaterThen (
        [&]
        {
            const auto row = rowNamed (column (0), "Later");
            // A double-click 5 pixels right and 2 down from the row's top left corner.
            column (0).listBoxItemDoubleClicked (row, makeRowClick (column (0), row, 5, 2));
        });
}

TEST_F (PresetBrowserSelection, DoubleClickOnAFolderKeepsTheBrowserOpen)
{
    writePreset ("Folder/x.qfpreset", "x");
    auto& made = makeBrowser();
    made.setVisible (true);
    made.setAlpha (1.0f);

    clickRow (0, "Folder");
    const auto row = rowNamed (column (0), "Folder");
    // Double-clicking a folder only opens it, so the browser stays visible with the folder's
    // column added.
    column (0).listBoxItemDoubleClicked (row, makeRowClick (column (0), row, 5, 2));

    EXPECT_TRUE (made.isVisible());
    EXPECT_EQ (made.getNumColumns(), 2);
}

TEST_F (PresetBrowserSelection, AHostProgramChangeWhileOpenShowsOnTheNextReveal)
{
    const auto first = writePreset ("A/first.qfpreset", "first", 10.0f);
    writePreset ("B/second.qfpreset", "second", 70.0f);
    // Builds the processor's program list from the folder so the host can pick programs by index.
    processor.scanProgramFolder (folder);
    auto& made = makeBrowser();
    makeCurrent (first, "first");
    made.setVisible (true);
    made.show (true);
    ASSERT_EQ (selectedName (column (0)), "A");

    // The program index is found by name, since the test does not rely on the scan's order.
    int hostIndex = -1;
    for (int i = 0; i < processor.getNumPrograms(); ++i)
        if (processor.getProgramName (i) == "second")
            hostIndex = i;
    ASSERT_GE (hostIndex, 0);
    processor.setCurrentProgram (hostIndex);
    // The program change is applied through the message loop, so pending messages are run before
    // Depth is checked.
    dispatchPendingMessages();
    ASSERT_EQ (parameterValue ("Depth"), 70.0f);

    // The open browser keeps its columns; the next show follows the file the host chose
    // and loads nothing.
    EXPECT_EQ (made.getNumColumns(), 2);
    // This show reveals the host's file through the library's current position and loads nothing,
    // which is why the program and Depth stay as the host left them.
    made.show (true);
    EXPECT_EQ (processor.getCurrentProgram(), hostIndex);
    const auto revealed = made.getLibrary().getPresetFiles()[made.getLibrary().getCurrentPosition()];
    EXPECT_EQ (revealed.getFileName(), "second.qfpreset");
    EXPECT_EQ (selectedName (column (0)), "B");
    EXPECT_EQ (selectedName (column (1)), "second");
    EXPECT_EQ (made.getSelectedPath(), revealed.getFullPathName());
    EXPECT_EQ (parameterValue ("Depth"), 70.0f);
}

TEST_F (PresetBrowserSelection, HostAndBrowserGiveOnePresetOneProgram)
{
    // The host lists the broken file as a program; the browser does not list it at all.
    writeFile ("00 Broken.qfpreset", "not xml");
    const auto funked = writePreset ("01 Fully Funked.qfpreset", "01 Fully Funked", 30.0f);
    const auto other = writePreset ("02 Other.qfpreset", "02 Other", 60.0f);
    processor.scanProgramFolder (folder);
    ASSERT_EQ (processor.getProgramName (1), "01 Fully Funked");

    processor.setCurrentProgram (1);
    auto& made = makeBrowser();

    EXPECT_EQ (processor.getCurrentProgram(), 1);
    EXPECT_EQ (processor.getProgramName (processor.getCurrentProgram()), "01 Fully Funked");
    EXPECT_EQ (made.getCurrentPresetPath(), funked.getFullPathName());

    clickRow (0, "02 Other");
    EXPECT_EQ (processor.getCurrentProgram(), 2);
    EXPECT_EQ (processor.getProgramName (processor.getCurrentProgram()), "02 Other");
    EXPECT_EQ (made.getCurrentPresetPath(), other.getFullPathName());

    // Stepping back from program 2 lands on 1 and loads its Depth of 30.
    made.stepPreset (false);
    EXPECT_EQ (processor.getCurrentProgram(), 1);
    EXPECT_EQ (parameterValue ("Depth"), 30.0f);

    // Stepping back from 1 would reach the broken program 0, which the browser does not list, so
    // it wraps to the last preset, program 2.
    made.stepPreset (false);
    EXPECT_EQ (processor.getCurrentProgram(), 2) << "the broken file is skipped, the list wraps";
}

TEST_F (PresetBrowserSelection, AFolderChosenInTheLastColumnLoadsNothingAndNamesTheError)
{
    writePreset ("A/B/C/D/hidden.qfpreset", "hidden");
    auto& made = makeBrowser();
    setParameter ("Depth", 5.0f);
    clickRow (0, "A");
    clickRow (1, "B");
    clickRow (2, "C");

    // D opens in the fourth and last column, and choosing it must neither add a column nor load
    // anything.
    clickRow (3, "D");

    EXPECT_EQ (made.getNumColumns(), 4);
    // The current name becomes the error text while Depth stays at the 5 set before the clicks.
    EXPECT_EQ (processor.getCurrentPresetName(), "Error Loading Preset");
    EXPECT_EQ (parameterValue ("Depth"), 5.0f);
    EXPECT_EQ (exportLabel(), "Export Single Preset");
}
} // namespace
