/*
 * Drives the save window and Import through the browser with names this platform can or cannot
 * store, then checks the notice, the current preset name and the folder listing. The fixture opens
 * the browser and sets the name to "Current" once per test, so a refused command shows up as that
 * name left unchanged. openSaveWindowWith types a name into the save window; chosenFile and
 * chosenPreset put files under Desktop for importChosen to pick. Tests that depend on Linux
 * file-name rules or permissions skip on Windows. The last tests link the rules together: an
 * exported folder must import back whole, and an export holding a name the import refuses fails
 * before any chooser opens.
 */
#include "engine/platform/FileNameRules.h"
#include "presets/browser/PresetNotices.h"
#include "tests/presets/browser/ArchiveMaking.h"
#include "tests/presets/browser/CommandsFixture.h"
#include "tests/support/MessageLoop.h"

namespace
{
// Names in the save window and in Import: what this system can store is saved as typed,
// anything else keeps everything as it was and says so in one line.
class PresetNameNotice : public CommandsFixture
{
protected:
    PresetNameNotice()
    {
        // Runs once per test, so the loops below share one browser and one save window path.
        makeCommandBrowser();
        processor.setCurrentPresetName ("Current");
    }

    qf_PresetManagerSaveWindow& openSaveWindowWith (const juce::String& name)
    {
        // Selecting the root first puts a saved file directly in folder, where the checks look for
        // it.
        browser->setSelectedPath (folder.getFullPathName());
        press (saveButton);
        auto& overlay = *commands().getSaveWindow();
        // The true argument sends the field's change message as typing would, and that message is
        // what clears an earlier notice.
        overlay.getNameEditor().setText (name, true);
        return overlay;
    }

    void importChosen (const juce::File& file)
    {
        press (importButton);
        desktop.choose (file);
    }

    juce::File chosenFile (const juce::String& name) const
    {
        const auto file = dataFolder.getFolder().getChildFile ("Desktop").getChildFile (name);
        // Creates Desktop, so the caller can write the chosen file at once.
        file.getParentDirectory().createDirectory();
        return file;
    }

    juce::File chosenPreset (const juce::String& name) const
    {
        const auto file = chosenFile (name);
        // The text inside names the preset "Chosen", but a successful import takes the current
        // name from the file name, as the Linux import test shows.
        file.replaceWithText (presetText ("VexmoorSettings", "Chosen", 77.0f));
        return file;
    }

    // Four bytes of UTF-8 each: 60 make a 240-byte name, 249 with the extension.
    static juce::String emojiName (int count)
    {
        // U+1F3B8 takes four bytes in UTF-8.
        return juce::String::repeatedString (juce::String::charToString (0x1f3b8), count);
    }
};

TEST_F (PresetNameNotice, SaveWindowSavesEveryNameLinuxTakesAsTyped)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows refuses these names";
#endif
    // Characters Windows forbids, a device name Windows reserves, a lone or leading "~",
    // surrounding spaces and a long name of multibyte characters.
    const juce::String names[] = {
        "Bass: Deep", "~", "~Pad", "Pipe|Line?", "<Tag> \"Quoted\" *", "CON", " Lead ", emojiName (60)
    };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        auto& overlay = openSaveWindowWith (name);
        overlay.buttonClicked (&overlay.getButton ("COMMIT"));

        // A successful save detaches the window and leaves no notice behind.
        EXPECT_EQ (overlay.getParentComponent(), nullptr);
        EXPECT_EQ (overlay.getNotice(), juce::String());
        // getFileBelow turns the typed name plus its extension into the file below folder that the
        // save should have written.
        EXPECT_TRUE (qf::platform::getFileBelow (folder, name + ".qfpreset").existsAsFile());
        EXPECT_EQ (processor.getCurrentPresetName(), name);
    }

    // No temporary file stays behind, and the browser lists every one of them.
    EXPECT_EQ (listFiles (folder).size(), static_cast<int> (std::size (names)));
    // rowNamed returns a non-negative row only when the first column lists the name.
    for (const auto& name : names)
        EXPECT_GE (rowNamed (column (0), name), 0) << name;
}

TEST_F (PresetNameNotice, SaveWindowRefusesNamesThatCannotBecomeAVisibleFileAndSaysSo)
{
    // The last name is 247 'a's, which with the 9-byte ".qfpreset" makes 256 bytes, one more than
    // a 255-byte file name allows; emojiName (60) makes 249 bytes and is saved in the test above.
    const juce::String names[] = {
        "",
        " ",
        "Foo/",
        "Foo//Bar",
        ".hidden",
        "  .hidden",
        "Foo/.hidden",
        "Line\nBreak",
        "Tab\tName",
        "..",
        "Back\\slash",
        "Foo\\",
        juce::String::repeatedString ("a", 247),
    };
    // Taken once before the loop, because every refused name must leave the whole data folder
    // exactly as it was.
    const auto before = listFiles (dataFolder.getFolder());

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        auto& overlay = openSaveWindowWith (name);

        // Return in the field and the Save button alike.
        overlay.textEditorReturnKeyPressed (overlay.getNameEditor());
        EXPECT_EQ (overlay.getNotice(), presetNotices::unusableName);
        // The Save button is pressed after Return, so both paths are tried on the same name.
        overlay.buttonClicked (&overlay.getButton ("COMMIT"));
        // Delivers the field's queued change message from setText, so the test can see that it
        // does not wipe the notice.
        dispatchPendingMessages();

        EXPECT_EQ (overlay.getNotice(), presetNotices::unusableName) << "the notice outlives the field's late change message";
        EXPECT_EQ (overlay.getParentComponent(), browser.get());
        EXPECT_EQ (overlay.getNameEditor().getText(), name);
        EXPECT_EQ (processor.getCurrentPresetName(), "Current");
        EXPECT_EQ (listFiles (dataFolder.getFolder()), before);
    }
}

TEST_F (PresetNameNotice, EditingTheNameClearsTheNoticeAndACorrectedNameSaves)
{
    // The trailing "/" leaves an empty last part, so this name is refused.
    auto& overlay = openSaveWindowWith ("Foo/");
    EXPECT_FALSE (overlay.commit());
    EXPECT_EQ (overlay.getNotice(), presetNotices::unusableName);

    // A "/" in the middle separates a subfolder, so "Foo/Bar" saves as Foo/Bar.qfpreset.
    overlay.getNameEditor().setText ("Foo/Bar", true);
    // The change message has to arrive before the notice is cleared.
    dispatchPendingMessages();
    EXPECT_EQ (overlay.getNotice(), juce::String());

    EXPECT_TRUE (overlay.commit());
    EXPECT_TRUE (folder.getChildFile ("Foo/Bar.qfpreset").existsAsFile());
}

TEST_F (PresetNameNotice, AFailedWriteSaysSoAndKeepsTheWindowOpen)
{
    // A file where the name wants a folder: the name is fine, the write is not.
    writeFile ("Taken", "not a folder");
    // The name is acceptable, but "Taken" is a file, so the Taken folder cannot be created and the
    // write fails.
    auto& overlay = openSaveWindowWith ("Taken/Lead");

    EXPECT_FALSE (overlay.commit());
    EXPECT_EQ (overlay.getNotice(), presetNotices::saveFailed);
    EXPECT_EQ (overlay.getParentComponent(), browser.get());
    EXPECT_EQ (processor.getCurrentPresetName(), "Current");
}

TEST_F (PresetNameNotice, ImportTakesFileAndArchiveNamesLinuxAllows)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows refuses these names";
#endif
    // Linux allows ":" and "|" in a file name, so the file is imported under its own name.
    importChosen (chosenPreset ("Bass: Deep|1.qfpreset"));
    EXPECT_TRUE (folder.getChildFile ("Bass: Deep|1.qfpreset").existsAsFile());
    EXPECT_EQ (processor.getCurrentPresetName(), "Bass: Deep|1");
    EXPECT_EQ (browser->getNotice(), juce::String());

    // Entries a browser would hide stay out; a backslash separates as a "/" does; a name
    // that fits is written, however long its temporary name would have been, and a
    // leading "~" is a name like any other.
    const auto archive = writeBlock (chosenFile ("Pack: Two.zip"), makeZip ({ { "Pipe|Line.qfpreset", "a" },
                                                                              { emojiName (60) + ".qfpreset", "b" },
                                                                              { ".Hidden.qfpreset", "c" },
                                                                              { "__MACOSX/._Pipe.qfpreset", "d" },
                                                                              { "~.qfpreset", "e" },
                                                                              { "~/x.qfpreset", "g" },
                                                                              { "Sub\\Inner.qfpreset", "f" } }));
    importChosen (archive);
    // Left out are ".Hidden" and "__MACOSX/._Pipe"; "Sub\\Inner" comes out as Sub/Inner.
    juce::StringArray written { "Pipe|Line.qfpreset", "Sub/Inner.qfpreset", "~.qfpreset", "~/x.qfpreset" };
    written.add (emojiName (60) + ".qfpreset");
    // Sorted, so the comparison does not depend on the order of the entries in the archive.
    written.sort (true);
    EXPECT_EQ (listFiles (folder.getChildFile ("Pack: Two")), written);
    EXPECT_EQ (browser->getNotice(), juce::String());
}

TEST_F (PresetNameNotice, ImportOfARefusedNameSaysSoUntilTheNextCommand)
{
    setParameter ("Depth", 12.0f);
    const auto before = listFiles (folder);
    // ".Hidden" would be a hidden file, " .zip" has a stem of only a space, and "Tab\tPack.zip"
    // holds a control character.
    const juce::File chosen[] = {
        chosenPreset (".Hidden.qfpreset"),
        writeBlock (chosenFile (" .zip"), makeZip ({ { "Ok.qfpreset", "ok" } })),
        writeBlock (chosenFile ("Tab\tPack.zip"), makeZip ({ { "Ok.qfpreset", "ok" } })),
    };

    for (const auto& file : chosen)
    {
        SCOPED_TRACE (file.getFileName());
        importChosen (file);
        EXPECT_EQ (browser->getNotice(), presetNotices::unusableName);
        EXPECT_FLOAT_EQ (parameterValue ("Depth"), 12.0f);
        EXPECT_EQ (listFiles (folder), before);
    }

    // The notice lasts only until the next command; here that command is Export.
    press (exportButton);
    EXPECT_EQ (browser->getNotice(), juce::String());
}

// One set of name rules for Save, Export and Import: what the browser exports comes back
// whole, names with a leading "~" included (into a folder where "Mine/Sub" stays within the
// depth the browser shows).
TEST_F (PresetNameNotice, AnExportedFolderComesBackWhole)
{
    // "~" alone, "~" as a folder, a leading "~", a colon and a subfolder: every one of them must
    // survive the round trip.
    for (const auto* name : { "User/Mine/~.qfpreset", "User/Mine/~/x.qfpreset", "User/Mine/~Pad.qfpreset",
                              "User/Mine/Bass: Deep.qfpreset", "User/Mine/Sub/Inner.qfpreset" })
        writeFile (name, presetText ("VexmoorSettings", "Mine", 20.0f));
    // A hidden file in the source must not come back on import.
    writeFile ("User/Mine/.hidden.qfpreset", "not shown, not exported");
    // Back is the folder the archive is imported into.
    ASSERT_TRUE (folder.getChildFile ("Back").createDirectory());

    browser->setSelectedPath (folder.getChildFile ("User/Mine").getFullPathName());
    press (exportButton);
    const auto chosen = chosenFile ("Chosen");
    ASSERT_TRUE (chosen.createDirectory());
    desktop.choose (chosen);
    EXPECT_EQ (browser->getNotice(), juce::String());

    browser->setSelectedPath (folder.getChildFile ("Back").getFullPathName());
    // The export named the archive Mine.zip after its folder, and importing it into Back unpacks
    // it into Back/Mine.
    importChosen (chosen.getChildFile ("Mine.zip"));
    EXPECT_EQ (browser->getNotice(), juce::String());

    auto expected = listFiles (folder.getChildFile ("User/Mine"));
    expected.removeString (".hidden.qfpreset");
    EXPECT_EQ (listFiles (folder.getChildFile ("Back/Mine")), expected);
    // Five visible files: the four names with "~" or a colon plus Sub/Inner.
    EXPECT_EQ (expected.size(), 5);
}

TEST_F (PresetNameNotice, ExportOfAFolderHoldingANameTheImportCannotTakeBackSaysSo)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows cannot hold a backslash in a name";
#endif
    writePreset ("User/Mine/A.qfpreset", "A");
    // Linux stores a backslash inside a file name, but the import treats it as a separator, so
    // this file could not come back as it was written.
    writePreset ("User/Mine/back\\slash.qfpreset", "back\\slash");
    browser->setSelectedPath (folder.getChildFile ("User/Mine").getFullPathName());

    press (exportButton);

    // The export is refused while planning, before the folder chooser is ever launched.
    EXPECT_EQ (desktop.chooserLaunches, 0);
    EXPECT_EQ (browser->getNotice(), presetNotices::exportFailed);
}

// An entry the import cannot write fails the whole archive before anything is written.
TEST_F (PresetNameNotice, AnArchiveEntryThatCannotBeWrittenFailsTheImportAndSaysSo)
{
    // Each case pairs a good entry with one bad entry; Pack must not exist afterwards, so even
    // Ok.qfpreset is never written.
    const std::pair<const char*, ArchiveEntries> cases[] = {
        { "control character", { { "Ok.qfpreset", "ok" }, { "Line\nBreak.qfpreset", "x" } } },
        { "climbing", { { "Ok.qfpreset", "ok" }, { "../Up.qfpreset", "x" } } },
        { "empty part", { { "Ok.qfpreset", "ok" }, { "Sub//Deep.qfpreset", "x" } } },
        { "part only of dots", { { "Ok.qfpreset", "ok" }, { "Sub/.../x.qfpreset", "x" } } },
    };
    for (const auto& [what, entries] : cases)
    {
        SCOPED_TRACE (what);
        importChosen (writeBlock (chosenFile ("Pack.zip"), makeZip (entries)));

        EXPECT_EQ (browser->getNotice(), presetNotices::importFailed);
        EXPECT_FALSE (folder.getChildFile ("Pack").exists());
    }
}

TEST_F (PresetNameNotice, SavingOverAReadOnlyPresetSaysSoAndKeepsIt)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "permissions are Linux's";
#endif
    const auto preset = writePreset ("Lead.qfpreset", "Lead", 10.0f);
    const auto text = preset.loadFileAsString();
    // The preset becomes read-only, so saving over it under the same name has to fail.
    ASSERT_TRUE (preset.setReadOnly (true));

    auto& overlay = openSaveWindowWith ("Lead");
    EXPECT_FALSE (overlay.commit());
    EXPECT_EQ (overlay.getNotice(), presetNotices::saveFailed);
    EXPECT_EQ (preset.loadFileAsString(), text);
    // Gives the preset its write permission back before the test ends.
    preset.setReadOnly (false);
}
} // namespace
