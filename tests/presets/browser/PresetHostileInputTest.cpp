/*
 * Builds a preset folder with two files of the user's and two symbolic links into an empty Outside
 * folder, records every file under the data folder, then drives save, paste, import, export and
 * delete through the browser. After a command, newFiles compares a fresh listing with that record
 * and ignores Desktop, where chosen files are written. expectUserFilesKept checks the user's two
 * texts and that Outside is still empty. The archive test deletes whatever each case added, so the
 * cases all run against the same folder.
 */
#include "presets/browser/PresetNotices.h"
#include "tests/presets/browser/ArchiveMaking.h"
#include "tests/presets/browser/CommandsFixture.h"

namespace
{
// Hostile names and archives: whatever they hold, nothing lands outside the preset folder
// and no file of the user's is lost.
class PresetHostileInput : public CommandsFixture
{
protected:
    // All of this happens before before is taken, so none of it is ever reported as new.
    PresetHostileInput()
    {
        userFile = writeFile ("User/Keep.qfpreset", "the user's own");
        writeFile ("User/Pack/Keep.qfpreset", "also the user's");
        outside = dataFolder.getFolder().getChildFile ("Outside");
        outside.createDirectory();
        // User/Linked and User/Pack/Inner both lead into Outside, so any write that goes through
        // them shows up in listFiles (outside).
        outside.createSymbolicLink (folder.getChildFile ("User/Linked"), true);
        outside.createSymbolicLink (folder.getChildFile ("User/Pack/Inner"), true);
        makeCommandBrowser();
        browser->setSelectedPath (folder.getChildFile ("User").getFullPathName());
        before = listFiles (dataFolder.getFolder());
    }

    juce::File chosenFile (const juce::String& name) const
    {
        // Chosen files sit under Desktop, which newFiles skips, so writing them never counts as a
        // new file.
        return dataFolder.getFolder().getChildFile ("Desktop").getChildFile (name);
    }

    void importArchive (const juce::String& fileName, const juce::MemoryBlock& archive)
    {
        // Import opens the chooser, and desktop.choose answers it with the archive that was just
        // written under Desktop.
        press (importButton);
        desktop.choose (writeBlock (chosenFile (fileName), archive));
    }

    // Files that appeared anywhere in the data folder, apart from the chosen ones.
    juce::StringArray newFiles() const
    {
        // Names are paths relative to the data folder, which the "Desktop/" prefix test depends
        // on.
        juce::StringArray added;
        for (const auto& name : listFiles (dataFolder.getFolder()))
            if (! before.contains (name) && ! name.startsWith ("Desktop/"))
                added.add (name);
        return added;
    }

    void expectUserFilesKept() const
    {
        EXPECT_EQ (userFile.loadFileAsString(), "the user's own");
        EXPECT_EQ (folder.getChildFile ("User/Pack/Keep.qfpreset").loadFileAsString(), "also the user's");
        // Anything in Outside could only have arrived through one of the two links.
        EXPECT_EQ (listFiles (outside), juce::StringArray());
    }

    juce::File userFile;
    juce::File outside;
    juce::StringArray before;
};

TEST_F (PresetHostileInput, SaveNamesThatCouldLeaveTheFolderKeepTheWindowOpenAndWriteNothing)
{
    // Set first, so each refused save can be shown to leave the current name untouched.
    processor.setCurrentPresetName ("Current");

    // The names climb with "..", start at the root, climb with backslashes, climb after first
    // going down, pad dots with spaces, or pass through the Linked link into Outside.
    for (const auto* name :
         { "../Escaped", "../../Escaped", "/tmp/Absolute", "..\\Up", "Foo/../../Escaped", "..", " .. /x", "Linked/Through" })
    {
        SCOPED_TRACE (name);
        press (saveButton);
        auto* overlay = commands().getSaveWindow();
        overlay->getNameEditor().setText (name, true);
        // A refused commit returns false and keeps the window attached to the browser, showing the
        // unusable-name notice.
        EXPECT_FALSE (overlay->commit());
        EXPECT_EQ (overlay->getParentComponent(), browser.get());
        EXPECT_EQ (overlay->getNotice(), presetNotices::unusableName);
        EXPECT_EQ (processor.getCurrentPresetName(), "Current");
        EXPECT_EQ (newFiles(), juce::StringArray());
    }

    expectUserFilesKept();
}

TEST_F (PresetHostileInput, ANameFromHostStateOrTheClipboardIsCheckedAsATypedOne)
{
    for (const auto* name : { "../../Evil", "/etc/Evil" })
    {
        SCOPED_TRACE (name);
        // The hostile name arrives inside a preset's text, so paste makes it the current preset
        // name without treating it as a file name.
        desktop.clipboardText = presetText ("VexmoorSettings", name, 50.0f);
        press (pasteButton);
        EXPECT_EQ (processor.getCurrentPresetName(), name);

        // The browser is shown again and the root selected before Save, which fills the name field
        // with the pasted current name.
        browser->setVisible (true);
        browser->setSelectedPath (folder.getFullPathName());
        press (saveButton);
        EXPECT_EQ (commands().getSaveWindow()->getNameEditor().getText(), name);
        // The prefilled name is refused exactly as if it had been typed, and nothing is written.
        EXPECT_FALSE (commands().getSaveWindow()->commit());
        EXPECT_EQ (newFiles(), juce::StringArray());
    }
}

TEST_F (PresetHostileInput, ImportedPresetFileNamesAreCheckedAsSaveNames)
{
    // Depth stays at 12 only if the hostile preset was never loaded.
    setParameter ("Depth", 12.0f);

    // Without its extension "...qfpreset" leaves "..", "..\\Up" climbs through a backslash, and
    // ".Hidden" would be a hidden file.
    for (const auto* name : { "...qfpreset", "..\\Up.qfpreset", ".Hidden.qfpreset" })
    {
        SCOPED_TRACE (name);
        const auto file = chosenFile (name);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (presetText ("VexmoorSettings", "Hostile", 99.0f));
        press (importButton);
        desktop.choose (file);
        EXPECT_FLOAT_EQ (parameterValue ("Depth"), 12.0f);
        EXPECT_EQ (newFiles(), juce::StringArray());
        EXPECT_EQ (browser->getNotice(), presetNotices::unusableName);
    }
}

TEST_F (PresetHostileInput, ArchivesLeaveOnlyTheirSafeEntriesInsideTheirOwnFolder)
{
    // An entry named with this absolute path would land in the data folder, outside the preset
    // folder.
    const auto escapeTarget = dataFolder.getFolder().getChildFile ("Absolute.qfpreset").getFullPathName();
    auto plain = makeZip ({ { "Ok.qfpreset", "ok" } });
    // The truncated copy keeps the first half of the archive; cutRecord drops only the last 3
    // bytes.
    auto truncated = plain;
    truncated.setSize (plain.getSize() / 2);
    auto cutRecord = plain;
    cutRecord.setSize (plain.getSize() - 3);

    ArchiveEntries many;
    // 5000 entries with one-byte bodies; the case expects none of them to be written.
    for (int index = 0; index < 5000; ++index)
        many.push_back ({ "F" + juce::String (index) + ".qfpreset", "x" });

    struct Case
    {
        const char* what;
        juce::String fileName;
        juce::MemoryBlock archive;
        juce::StringArray expectedNewFiles;
    };
    // Every case expects no new file; the last one only replaces User/Pack/Keep.qfpreset, which
    // was already there.
    const Case cases[] = {
        { "archive named .zip", ".zip", plain, {} },
        { "archive named ..zip", "..zip", plain, {} },
        { "archive named ...zip", "...zip", plain, {} },
        { "archive name climbing through backslashes", "..\\..\\Up.zip", plain, {} },
        { "traversal entries",
          "Trav.zip",
          makeZip ({ { "../Escaped.qfpreset", "x" },
                     { "../../Escaped.qfpreset", "x" },
                     { "Sub/../../Escaped.qfpreset", "x" },
                     { "..\\Back.qfpreset", "x" },
                     { "Ok.qfpreset", "ok" } }),
          {} },
        { "absolute entry", "Abs.zip", makeZip ({ { "Ok.qfpreset", "ok" }, { escapeTarget, "x" } }), {} },
        { "symbolic-link entry", "Link.zip", makeSymlinkZip ("Link", "/etc"), {} },
        { "archive named after a link in the target", "Linked.zip", makeZip ({ { "Out.qfpreset", "x" } }), {} },
        { "entry through a link in the target", "Pack.zip", makeZip ({ { "Inner/Out.qfpreset", "x" }, { "Inner", "x" } }), {} },
        { "bomb that lies about its size", "Bomb.zip", makeLyingBomb ("Huge.qfpreset", 70 * 1024 * 1024), {} },
        { "too many entries", "Many.zip", makeZip (many), {} },
        { "0-byte archive", "Empty.zip", {}, {} },
        { "truncated archive", "Half.zip", truncated, {} },
        { "end record cut short", "Cut.zip", cutRecord, {} },
        { "replaces files of its own folder", "Pack.zip", makeZip ({ { "Keep.qfpreset", "replaced" } }), {} },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        importArchive (c.fileName, c.archive);

        auto added = newFiles();
        EXPECT_EQ (added, c.expectedNewFiles);
        EXPECT_EQ (userFile.loadFileAsString(), "the user's own");
        EXPECT_EQ (listFiles (outside), juce::StringArray());
        // A symbolic-link entry named Link must never become a link inside User.
        EXPECT_FALSE (folder.getChildFile ("User/Link").isSymbolicLink());

        // The next case starts from the same folder.
        for (const auto& name : added)
            dataFolder.getFolder().getChildFile (name).deleteFile();
    }

    // Inside its own folder an archive replaces as the user asked by importing it.
    EXPECT_EQ (folder.getChildFile ("User/Pack/Keep.qfpreset").loadFileAsString(), "replaced");
}

TEST_F (PresetHostileInput, ExportNeverFollowsALinkOutOfTheFolder)
{
    // Secret.qfpreset sits in Outside and can be reached from User only through SecretLink.
    juce::File (outside.getChildFile ("Secret.qfpreset")).replaceWithText ("secret");
    outside.getChildFile ("Secret.qfpreset").createSymbolicLink (folder.getChildFile ("User/SecretLink.qfpreset"), true);

    press (exportButton);
    const auto destination = dataFolder.getFolder().getChildFile ("Chosen");
    destination.createDirectory();
    desktop.choose (destination);

    // The archive is read back; only the user's two real files may be in it, and nothing reached
    // through Linked, Pack/Inner or SecretLink.
    juce::ZipFile zip (destination.getChildFile ("User.zip"));
    juce::StringArray names;
    for (int index = 0; index < zip.getNumEntries(); ++index)
        names.add (zip.getEntry (index)->filename);
    // Sorting makes the comparison independent of the order the entries were written in.
    names.sort (true);
    EXPECT_EQ (names, juce::StringArray ({ "Keep.qfpreset", "Pack/Keep.qfpreset" }));
}

TEST_F (PresetHostileInput, DeleteOfALinkRemovesTheLinkNotWhatItPointsAt)
{
    juce::File (outside.getChildFile ("Target.qfpreset")).replaceWithText ("kept");
    const auto link = folder.getChildFile ("User/Linked");

    browser->setSelectedPath (link.getFullPathName());
    press (deleteButton);
    auto* overlay = commands().getDeleteWindow();
    ASSERT_NE (overlay, nullptr);
    // Clicking the delete window's first button carries out the deletion, as the checks below
    // expect.
    overlay->buttonClicked (&overlay->getButton (0));

    EXPECT_FALSE (link.isSymbolicLink());
    // Outside ends up holding only its own Target.qfpreset, so the delete reached no further than
    // the link.
    EXPECT_EQ (listFiles (outside), juce::StringArray ({ "Target.qfpreset" }));
    EXPECT_EQ (outside.getChildFile ("Target.qfpreset").loadFileAsString(), "kept");
    EXPECT_EQ (userFile.loadFileAsString(), "the user's own");
}
} // namespace
