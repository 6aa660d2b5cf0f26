/*
 * Tests the browser's command buttons through the fixture's fake desktop, which records the
 * clipboard text and the file chooser's title, patterns, mode and launch count, and answers with
 * choose. Copy and paste go through the clipboard. Import copies or unpacks a chosen file into the
 * selected folder. Export writes a preset or a stored zip to a chosen folder. Delete and save open
 * overlay windows that must be confirmed. Cancel restores the snapshot taken by show(true), while
 * close keeps the current state. Files picked "from outside" live in a Desktop folder under the
 * data folder, apart from the preset folder, so an import must copy them in.
 */
#include "tests/presets/browser/ArchiveMaking.h"
#include "tests/presets/browser/CommandsFixture.h"
#include "tests/support/ScopedFullDisk.h"

namespace
{
class PresetCommands : public CommandsFixture
{
protected:
    // A file chosen from outside the preset folder, as from the user's desktop.
    juce::File outsideFile (const juce::String& name) const
    {
        // Desktop under the data folder, not inside the preset folder, so importing from here
        // copies the file into the library.
        return dataFolder.getFolder().getChildFile ("Desktop").getChildFile (name);
    }

    juce::File writeOutsidePreset (const juce::String& name, const juce::String& presetName, float depth) const
    {
        const auto file = outsideFile (name);
        file.getParentDirectory().createDirectory();
        // Uses the VexmoorSettings root tag that import accepts; the foreign-root test builds its
        // file with another tag.
        file.replaceWithText (presetText ("VexmoorSettings", presetName, depth));
        return file;
    }
};

TEST_F (PresetCommands, CopyThenPasteRoundTripsTheStateAndHidesTheBrowserBothTimes)
{
    makeCommandBrowser();
    setParameter ("Depth", 33.0f);

    // Copy puts the state's XML, with its VexmoorSettings root, on the clipboard and hides the
    // browser.
    press (copyButton);
    EXPECT_TRUE (desktop.clipboardText.contains ("VexmoorSettings"));
    EXPECT_FALSE (browser->isVisible());

    setParameter ("Depth", 70.0f);
    // Shown again because the paste must also hide it.
    browser->setVisible (true);
    press (pasteButton);
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 33.0f);
    EXPECT_FALSE (browser->isVisible());
}

TEST_F (PresetCommands, PasteOfGarbageKeepsTheStateAndHidesTheBrowser)
{
    makeCommandBrowser();
    setParameter ("Depth", 42.0f);
    processor.setCurrentPresetName ("Kept");

    // Empty text, text that is not XML, a wrong root, the settings nested inside another root, and
    // a document that declares an entity. Each paste must leave Depth at 42 and the name "Kept",
    // and still hide the browser.
    for (const auto* garbage :
         { "", "not xml at all", "<Other PresetName=\"X\"/>", "<Other><VexmoorSettings PresetName=\"Inner\"/></Other>",
           "<!DOCTYPE a [<!ENTITY e \"x\">]><VexmoorSettings PresetName=\"&e;\"/>" })
    {
        SCOPED_TRACE (garbage);
        desktop.clipboardText = garbage;
        browser->setVisible (true);
        press (pasteButton);
        EXPECT_FLOAT_EQ (parameterValue ("Depth"), 42.0f);
        EXPECT_EQ (processor.getCurrentPresetName(), "Kept");
        EXPECT_FALSE (browser->isVisible());
    }
}

TEST_F (PresetCommands, ImportOfAPresetAppliesItAndWritesItBesideTheSelectedPreset)
{
    const auto selected = writePreset ("User/Mine/Old.qfpreset", "Old");
    makeCommandBrowser();
    // The selected preset sets the target: the import lands in its folder, User/Mine.
    browser->setSelectedPath (selected.getFullPathName());

    press (importButton);
    EXPECT_EQ (desktop.chooserTitle, "Import Preset Or Zip...");
    EXPECT_EQ (desktop.chooserMode, PresetFileChooser::Mode::openFile);
    desktop.choose (writeOutsidePreset ("Lead.qfpreset", "Whatever", 75.0f));

    EXPECT_TRUE (folder.getChildFile ("User/Mine/Lead.qfpreset").existsAsFile());
    // The new current name comes from the imported file's name, "Lead", not from its PresetName
    // attribute "Whatever".
    EXPECT_EQ (processor.getCurrentPresetName(), "Lead");
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 75.0f);
    EXPECT_TRUE (browser->isVisible());
    // After the import the browser is rebuilt, visible and back to one column.
    EXPECT_EQ (browser->getNumColumns(), 1);
}

TEST_F (PresetCommands, ImportWithNothingSelectedTargetsThePresetFolderAndAForeignRootChangesNothing)
{
    makeCommandBrowser();
    setParameter ("Depth", 20.0f);

    press (importButton);
    desktop.choose (writeOutsidePreset ("Top.qfpreset", "Top", 60.0f));
    // With nothing selected the file goes to the top of the preset folder.
    EXPECT_TRUE (folder.getChildFile ("Top.qfpreset").existsAsFile());

    const auto foreign = outsideFile ("Foreign.qfpreset");
    // Its root tag is Foreign, so import must neither copy it nor apply it; Depth stays at the 60
    // from Top.
    foreign.replaceWithText (presetText ("Foreign", "Foreign", 10.0f));
    press (importButton);
    desktop.choose (foreign);
    EXPECT_FALSE (folder.getChildFile ("Foreign.qfpreset").exists());
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 60.0f);
}

TEST_F (PresetCommands, ImportOfAnArchiveUnpacksIntoItsOwnFolderInsideTheSelectedFolder)
{
    writeFile ("User/Pack/A.qfpreset", "old text");
    writeFile ("User/Pack/Own.qfpreset", "user's own");
    makeCommandBrowser();
    browser->setSelectedPath (folder.getChildFile ("User").getFullPathName());
    // One archive is reused for every case: a top-level A.qfpreset and a nested Sub/B.qfpreset.
    const auto archive = makeZip ({ { "A.qfpreset", "new text" }, { "Sub/B.qfpreset", "b" } });

    struct Case
    {
        const char* fileName;
        const char* folderName;
        bool imported;
    };

    // An archive name ending in ".zip" or ".ZIP" is unpacked into a folder named after it inside
    // User. The name "Mixed.Zip" is expected to import nothing.
    for (const auto& c :
         { Case { "Pack.zip", "Pack", true }, Case { "Upper.ZIP", "Upper", true }, Case { "Mixed.Zip", "Mixed", false } })
    {
        SCOPED_TRACE (c.fileName);
        press (importButton);
        desktop.choose (writeBlock (outsideFile (c.fileName), archive));

        const auto target = folder.getChildFile ("User").getChildFile (c.folderName);
        EXPECT_EQ (target.getChildFile ("A.qfpreset").existsAsFile(), c.imported);
        EXPECT_EQ (target.getChildFile ("Sub/B.qfpreset").existsAsFile(), c.imported);
        EXPECT_EQ (browser->getNumColumns(), 1);
    }

    // Unpacking into the existing Pack folder overwrote A.qfpreset with the archive's text but
    // left the user's other file alone.
    EXPECT_EQ (folder.getChildFile ("User/Pack/A.qfpreset").loadFileAsString(), "new text");
    EXPECT_EQ (folder.getChildFile ("User/Pack/Own.qfpreset").loadFileAsString(), "user's own");
}

TEST_F (PresetCommands, CancelledImportRebuildsAndChangesNothing)
{
    writePreset ("A.qfpreset", "A");
    makeCommandBrowser();
    const auto before = listFiles (folder);

    press (importButton);
    // Choosing an empty file stands for a cancelled chooser.
    desktop.choose ({});

    EXPECT_EQ (listFiles (folder), before);
    EXPECT_EQ (browser->getNumColumns(), 1);
}

TEST_F (PresetCommands, ExportOfAFolderWritesAStoredArchiveWithRelativeSlashNames)
{
    writePreset ("User/A.qfpreset", "A");
    writePreset ("User/Bass/Deep/B.qfpreset", "B");
    makeCommandBrowser();
    browser->setSelectedPath (folder.getChildFile ("User").getFullPathName());

    press (exportButton);
    EXPECT_EQ (desktop.chooserTitle, "Export to...");
    // The patterns field holds the proposed archive name, which is the selected folder's name plus
    // ".zip".
    EXPECT_EQ (desktop.chooserPatterns, "User.zip");
    EXPECT_EQ (desktop.chooserMode, PresetFileChooser::Mode::chooseFolder);

    const auto destination = dataFolder.getFolder().getChildFile ("Chosen");
    destination.createDirectory();
    desktop.choose (destination);

    // Only the finished archive may be left in the chosen folder.
    EXPECT_EQ (listFiles (destination), juce::StringArray ({ "User.zip" })) << "no temporary file left beside it";
    const auto exported = destination.getChildFile ("User.zip");
    ASSERT_TRUE (exported.existsAsFile());

    juce::ZipFile zip (exported);
    juce::StringArray names;
    for (int index = 0; index < zip.getNumEntries(); ++index)
        names.add (zip.getEntry (index)->filename);
    names.sort (true);
    // Entry names are relative to the exported folder and use forward slashes, here
    // Bass/Deep/B.qfpreset.
    EXPECT_EQ (names, juce::StringArray ({ "A.qfpreset", "Bass/Deep/B.qfpreset" }));

    juce::MemoryBlock raw;
    exported.loadFileAsData (raw);
    // Compression method 0 in the zip format means stored, so each of the two entries must be
    // uncompressed.
    EXPECT_EQ (compressionMethods (raw), std::vector<int> ({ 0, 0 }));
}

TEST_F (PresetCommands, ExportOfAPresetCopiesItUnchangedAndNothingSelectedCopiesNothing)
{
    const auto preset = writePreset ("User/Lead.qfpreset", "Lead");
    makeCommandBrowser();
    const auto destination = dataFolder.getFolder().getChildFile ("Chosen");
    destination.createDirectory();

    browser->setSelectedPath (preset.getFullPathName());
    press (exportButton);
    EXPECT_EQ (desktop.chooserPatterns, "Lead.qfpreset");
    desktop.choose (destination);
    // A preset is copied as it is, so its text matches the source exactly.
    EXPECT_EQ (destination.getChildFile ("Lead.qfpreset").loadFileAsString(), preset.loadFileAsString());

    browser->setSelectedPath ({});
    press (exportButton);
    // With nothing selected no name is proposed, and the later choice adds no file.
    EXPECT_EQ (desktop.chooserPatterns, "");
    desktop.choose (destination);
    EXPECT_EQ (listFiles (destination), juce::StringArray ({ "Lead.qfpreset" }));
}

// The archive is written once, straight to the chosen folder: nothing before the choice.
TEST_F (PresetCommands, ExportWritesNothingBeforeTheChoiceAndNothingWhenCancelled)
{
    writePreset ("User/A.qfpreset", "A");
    makeCommandBrowser();
    browser->setSelectedPath (folder.getChildFile ("User").getFullPathName());
    const auto before = listFiles (dataFolder.getFolder());

    {
        // The disk counts as full only while the button is pressed, so any file written before the
        // choice would fail there. The test checks only that the chooser still opened once.
        const ScopedFullDisk fullDisk (0);
        press (exportButton);
    }

    EXPECT_EQ (desktop.chooserLaunches, 1);
    desktop.choose ({});
    // After the cancel the data folder's file list is the same as before the press.
    EXPECT_EQ (listFiles (dataFolder.getFolder()), before);
}

TEST_F (PresetCommands, DeleteWindowAsksFirstAndDeletesOnlyOnConfirmation)
{
    const auto lead = writePreset ("User/Lead.qfpreset", "Lead");
    writePreset ("Old.Stuff/X.qfpreset", "X");
    makeCommandBrowser();

    struct Case
    {
        juce::File target;
        const char* question;
    };
    // Each case gives the question the delete window must ask. For the folder Old.Stuff the
    // expected question names it 'Old', cut at its last dot.
    const Case cases[] = {
        { lead, "Delete the preset 'Lead'?" },
        { folder.getChildFile ("User"), "Delete the folder 'User' and all its contents?" },
        { folder.getChildFile ("Old.Stuff"), "Delete the folder 'Old' and all its contents?" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.question);
        browser->setSelectedPath (c.target.getFullPathName());
        press (deleteButton);

        auto* overlay = commands().getDeleteWindow();
        ASSERT_NE (overlay, nullptr);
        // The overlay is a child of the browser, and a click on either button removes it from its
        // parent.
        EXPECT_EQ (overlay->getParentComponent(), browser.get());
        EXPECT_EQ (overlay->getQuestion(), c.question);

        // First step: Cancel closes and keeps everything.
        overlay->buttonClicked (&overlay->getButton (1));
        EXPECT_EQ (overlay->getParentComponent(), nullptr);
        EXPECT_TRUE (c.target.exists());

        // Second attempt, confirmed.
        press (deleteButton);
        overlay = commands().getDeleteWindow();
        overlay->buttonClicked (&overlay->getButton (0));
        EXPECT_FALSE (c.target.exists());
        EXPECT_EQ (overlay->getParentComponent(), nullptr);
    }
}

TEST_F (PresetCommands, DeleteWindowLayoutAtNineHundredByThreeHundred)
{
    const auto lead = writePreset ("Lead.qfpreset", "Lead");
    makeCommandBrowser (900, 300);
    browser->setSelectedPath (lead.getFullPathName());
    press (deleteButton);

    const auto& overlay = *commands().getDeleteWindow();
    // The overlay fills the browser. The two 90 by 27 buttons sit 8 pixels apart, 356 + 90 = 446
    // and then 454, and the pair from 356 to 544 is centred on x 450, half of 900.
    EXPECT_EQ (overlay.getBounds(), juce::Rectangle<int> (0, 0, 900, 300));
    EXPECT_EQ (overlay.getButton (1).getBounds(), juce::Rectangle<int> (356, 186, 90, 27));
    EXPECT_EQ (overlay.getButton (0).getBounds(), juce::Rectangle<int> (454, 186, 90, 27));
}

TEST_F (PresetCommands, DeleteNeverOpensForThePresetFolderNothingOrAPathOutside)
{
    const auto outside = dataFolder.getFolder().getChildFile ("Elsewhere/Keep.qfpreset");
    outside.getParentDirectory().createDirectory();
    outside.replaceWithText ("keep");
    writePreset ("A.qfpreset", "A");
    makeCommandBrowser();

    // No selection, the preset folder itself, a file outside it, and a path that climbs out of it
    // with "..". None of these may open the delete window.
    for (const auto& path : { juce::String(), folder.getFullPathName(), outside.getFullPathName(),
                              folder.getChildFile ("../Elsewhere").getFullPathName() })
    {
        SCOPED_TRACE (path);
        browser->setSelectedPath (path);
        press (deleteButton);
        EXPECT_EQ (commands().getDeleteWindow(), nullptr);
    }

    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("A.qfpreset").existsAsFile());
}

TEST_F (PresetCommands, SaveWithTypedRandomAndNestedNames)
{
    makeCommandBrowser();

    // Presses Save, types the name and commits. The overlay must close, and the browser stays
    // open, unlike after a cancel.
    const auto saveAs = [this] (const juce::String& name)
    {
        press (saveButton);
        auto* overlay = commands().getSaveWindow();
        EXPECT_EQ (overlay->getParentComponent(), browser.get());
        overlay->getNameEditor().setText (name, true);
        overlay->buttonClicked (&overlay->getButton ("COMMIT"));
        EXPECT_EQ (overlay->getParentComponent(), nullptr) << name;
        EXPECT_TRUE (browser->isVisible());
    };

    saveAs ("Lead");
    // With nothing selected the save window targets the preset folder.
    EXPECT_EQ (commands().getSaveWindow()->getTargetFolder(), folder.getFullPathName());
    EXPECT_TRUE (folder.getChildFile ("Lead.qfpreset").existsAsFile());
    EXPECT_EQ (processor.getCurrentPresetName(), "Lead");

    browser->setSelectedPath (folder.getFullPathName());
    // Slashes in a typed name create the nested folders Foo/Bar, with Baz.qfpreset inside them.
    saveAs ("Foo/Bar/Baz");
    EXPECT_TRUE (folder.getChildFile ("Foo/Bar/Baz.qfpreset").existsAsFile());

    browser->setSelectedPath (folder.getFullPathName());
    press (saveButton);
    auto* overlay = commands().getSaveWindow();
    overlay->getNameEditor().setText ("Typed", true);
    // RAND replaces the typed text with a generated name that contains a space, and it does not
    // save or close the window.
    overlay->buttonClicked (&overlay->getButton ("RAND"));
    const auto randomName = overlay->getNameEditor().getText();
    EXPECT_TRUE (randomName.containsChar (' ') && ! randomName.contains ("Typed")) << randomName;
    EXPECT_EQ (overlay->getParentComponent(), browser.get()) << "the random name does not save";

    // Return in the field saves as the button does.
    overlay->textEditorReturnKeyPressed (overlay->getNameEditor());
    EXPECT_TRUE (folder.getChildFile (randomName + ".qfpreset").existsAsFile());
}

TEST_F (PresetCommands, SaveWindowOverASelectedPresetProposesItAndCancelHidesTheBrowser)
{
    const auto lead = writePreset ("User/Lead.qfpreset", "Lead");
    makeCommandBrowser();
    processor.setCurrentPresetName ("A Current Name Longer Than Twenty");
    browser->setSelectedPath (lead.getFullPathName());

    press (saveButton);
    auto* overlay = commands().getSaveWindow();
    // A selected preset makes its folder the target and its name the proposal.
    EXPECT_EQ (overlay->getTargetFolder(), lead.getParentDirectory().getFullPathName());
    EXPECT_EQ (overlay->getNameEditor().getText(), "Lead");

    browser->setSelectedPath (folder.getFullPathName());
    press (saveButton);
    overlay = commands().getSaveWindow();
    // With a folder selected the editor proposes the current name and highlights its first 20
    // characters, which is less than the whole of this longer name.
    EXPECT_EQ (overlay->getNameEditor().getHighlightedRegion(), juce::Range<int> (0, 20));

    // Cancel in the save window hides the browser without saving or renaming.
    overlay->buttonClicked (&overlay->getButton ("CANCEL"));
    EXPECT_FALSE (browser->isVisible());
    EXPECT_EQ (overlay->getParentComponent(), nullptr);
    EXPECT_EQ (processor.getCurrentPresetName(), "A Current Name Longer Than Twenty");
}

TEST_F (PresetCommands, CancelRestoresTheSnapshotAndCloseKeepsTheState)
{
    makeCommandBrowser();
    setParameter ("Depth", 25.0f);
    processor.setCurrentPresetName ("Before");
    // show(true) takes the snapshot that cancel later restores: Depth 25 and the name "Before".
    browser->show (true);

    setParameter ("Depth", 80.0f);
    processor.setCurrentPresetName ("After");
    press (cancelButton);
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 25.0f);
    EXPECT_EQ (processor.getCurrentPresetName(), "Before");

    browser->show (true);
    setParameter ("Depth", 80.0f);
    // Close keeps the state changed after the show, so Depth stays at 80.
    press (closeButton);
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 80.0f);
}

TEST_F (PresetCommands, DeletingTheBrowserWhileAChooserIsOpenDropsTheChoice)
{
    writePreset ("User/A.qfpreset", "A");
    makeCommandBrowser();
    browser->setSelectedPath (folder.getChildFile ("User").getFullPathName());
    const auto preset = writeOutsidePreset ("Late.qfpreset", "Late", 90.0f);
    setParameter ("Depth", 10.0f);

    press (importButton);
    // The chooser callbacks are moved out of the fake desktop so they can run after the browser is
    // gone.
    auto importChoice = std::move (desktop.pendingChoice);
    press (exportButton);
    auto exportChoice = std::move (desktop.pendingChoice);

    // The host closes the editor while the dialogs are open.
    browser.reset();

    // Both answers come after the browser was destroyed; nothing may be imported or exported, and
    // Depth stays at 10.
    importChoice (preset);
    exportChoice (dataFolder.getFolder());
    EXPECT_FALSE (folder.getChildFile ("Late.qfpreset").exists());
    EXPECT_FALSE (folder.getChildFile ("User/Late.qfpreset").exists());
    EXPECT_FALSE (dataFolder.getFolder().getChildFile ("User.zip").exists());
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 10.0f);
}
} // namespace
