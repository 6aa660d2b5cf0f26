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
        makeCommandBrowser();
        processor.setCurrentPresetName ("Current");
    }

    qf_PresetManagerSaveWindow& openSaveWindowWith (const juce::String& name)
    {
        browser->setSelectedPath (folder.getFullPathName());
        press (saveButton);
        auto& overlay = *commands().getSaveWindow();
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
        file.getParentDirectory().createDirectory();
        return file;
    }

    juce::File chosenPreset (const juce::String& name) const
    {
        const auto file = chosenFile (name);
        file.replaceWithText (presetText ("VexmoorSettings", "Chosen", 77.0f));
        return file;
    }

    // Four bytes of UTF-8 each: 60 make a 240-byte name, 249 with the extension.
    static juce::String emojiName (int count)
    {
        return juce::String::repeatedString (juce::String::charToString (0x1f3b8), count);
    }
};

TEST_F (PresetNameNotice, SaveWindowSavesEveryNameLinuxTakesAsTyped)
{
#if JUCE_WINDOWS
    GTEST_SKIP() << "Windows refuses these names";
#endif
    const juce::String names[] = { "Bass: Deep", "Back\\slash", "Pipe|Line?",  "<Tag> \"Quoted\" *",
                                   "CON",        " Lead ",      emojiName (60) };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        auto& overlay = openSaveWindowWith (name);
        overlay.buttonClicked (&overlay.getButton ("COMMIT"));

        EXPECT_EQ (overlay.getParentComponent(), nullptr);
        EXPECT_EQ (overlay.getNotice(), juce::String());
        EXPECT_TRUE (folder.getChildFile (name + ".qfpreset").existsAsFile());
        EXPECT_EQ (processor.getCurrentPresetName(), name);
    }

    // No temporary file stays behind, and the browser lists every one of them.
    EXPECT_EQ (listFiles (folder).size(), static_cast<int> (std::size (names)));
    for (const auto& name : names)
        EXPECT_GE (rowNamed (column (0), name), 0) << name;
}

TEST_F (PresetNameNotice, SaveWindowRefusesNamesThatCannotBecomeAVisibleFileAndSaysSo)
{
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
        juce::String::repeatedString ("a", 247),
    };
    const auto before = listFiles (dataFolder.getFolder());

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        auto& overlay = openSaveWindowWith (name);

        // Return in the field and the Save button alike.
        overlay.textEditorReturnKeyPressed (overlay.getNameEditor());
        EXPECT_EQ (overlay.getNotice(), presetNotices::unusableName);
        overlay.buttonClicked (&overlay.getButton ("COMMIT"));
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
    auto& overlay = openSaveWindowWith ("Foo/");
    EXPECT_FALSE (overlay.commit());
    EXPECT_EQ (overlay.getNotice(), presetNotices::unusableName);

    overlay.getNameEditor().setText ("Foo/Bar", true);
    dispatchPendingMessages();
    EXPECT_EQ (overlay.getNotice(), juce::String());

    EXPECT_TRUE (overlay.commit());
    EXPECT_TRUE (folder.getChildFile ("Foo/Bar.qfpreset").existsAsFile());
}

TEST_F (PresetNameNotice, AFailedWriteSaysSoAndKeepsTheWindowOpen)
{
    // A file where the name wants a folder: the name is fine, the write is not.
    writeFile ("Taken", "not a folder");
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
    importChosen (chosenPreset ("Bass: Deep\\1.qfpreset"));
    EXPECT_TRUE (folder.getChildFile ("Bass: Deep\\1.qfpreset").existsAsFile());
    EXPECT_EQ (processor.getCurrentPresetName(), "Bass: Deep\\1");
    EXPECT_EQ (browser->getNotice(), juce::String());

    // Entries a browser would hide, or with control characters, stay out; a name that fits
    // is written, however long its temporary name would have been.
    const auto archive = writeBlock (chosenFile ("Pack: Two.zip"), makeZip ({ { "Pipe|Line.qfpreset", "a" },
                                                                              { emojiName (60) + ".qfpreset", "b" },
                                                                              { ".Hidden.qfpreset", "c" },
                                                                              { "__MACOSX/._Pipe.qfpreset", "d" },
                                                                              { "Line\nBreak.qfpreset", "e" },
                                                                              { "Sub\\Inner.qfpreset", "f" } }));
    importChosen (archive);
    juce::StringArray written { "Pipe|Line.qfpreset", "Sub/Inner.qfpreset" };
    written.add (emojiName (60) + ".qfpreset");
    EXPECT_EQ (listFiles (folder.getChildFile ("Pack: Two")), written);
    EXPECT_EQ (browser->getNotice(), juce::String());
}

TEST_F (PresetNameNotice, ImportOfARefusedNameSaysSoUntilTheNextCommand)
{
    setParameter ("Depth", 12.0f);
    const auto before = listFiles (folder);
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

    press (exportButton);
    EXPECT_EQ (browser->getNotice(), juce::String());
}
} // namespace
