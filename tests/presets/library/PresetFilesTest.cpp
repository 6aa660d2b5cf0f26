/*
 * Tests opening, saving and text round trips of preset state through PresetLibrary, then stepping
 * through the listed presets. Each PresetFiles test starts with the name "Before" and Depth 33, so
 * a failed operation can be shown to have changed nothing. makeLibrary scans the fixture folder
 * into the processor's host program list before building the tree, so browser positions and
 * program indices can be compared. HostNotificationCounter tells whether the host was informed of
 * a change.
 */
#include "tests/presets/library/PresetFixture.h"

namespace
{
// The declaration and blank line that XmlElement::toString writes by default, with CRLF line ends.
const juce::String declaration ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n");

class PresetFiles : public PresetFixture
{
protected:
    PresetFiles()
    {
        // Set before any library exists; each test calls makeLibrary later.
        processor.setCurrentPresetName ("Before");
        setParameter ("Depth", 33.0f);
    }

    void expectStateUnchanged() const
    {
        EXPECT_EQ (processor.getCurrentPresetName(), "Before");
        EXPECT_FLOAT_EQ (parameterValue ("Depth"), 33.0f);
    }
};

TEST_F (PresetFiles, OpenAcceptsTheStateTagInAnyLetterCase)
{
    const auto file = writeFile ("Open/other-case.qfpreset", presetText ("vexmoorSETTINGS", "Loaded", 75.0f));
    auto& model = makeLibrary();
    // 3 is only a marker: opening a file by path must not move the host program index.
    processor.currentProgramIndex = 3;
    model.openPresetFile (file);

    EXPECT_EQ (processor.getCurrentPresetName(), "Loaded");
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 75.0f);
    EXPECT_EQ (processor.currentProgramIndex.load(), 3);
}

TEST_F (PresetFiles, OpenFailureNamesTheErrorAndMovesNoParameter)
{
    // The cases are a wrong root tag, an empty file, text that is not XML, and a document that
    // defines an entity.
    const std::pair<const char*, juce::String> cases[] = {
        { "foreign.qfpreset", presetText ("Foreign", "Foreign", 10.0f) },
        { "empty.qfpreset", {} },
        { "garbage.qfpreset", "not xml" },
        { "entities.qfpreset", "<!DOCTYPE v [<!ENTITY n \"x\">]>" + presetText ("VexmoorSettings", "&n;", 10.0f) },
    };

    auto& model = makeLibrary();

    for (const auto& [fileName, text] : cases)
    {
        SCOPED_TRACE (fileName);
        // The name is reset each round, so every case must produce the error name on its own.
        processor.setCurrentPresetName ("Before");
        model.openPresetFile (writeFile (juce::String ("Open/") + fileName, text));
        EXPECT_EQ (processor.getCurrentPresetName(), "Error Loading Preset");
        EXPECT_FLOAT_EQ (parameterValue ("Depth"), 33.0f);
    }

    processor.setCurrentPresetName ("Before");
    // A path that was never written fails the same way.
    model.openPresetFile (folder.getChildFile ("missing.qfpreset"));
    EXPECT_EQ (processor.getCurrentPresetName(), "Error Loading Preset");
}

TEST_F (PresetFiles, SaveNamesThePresetAfterTheFileBaseName)
{
    // Only the last extension is removed: "a.b.qfpreset" gives "a.b", while a file named just
    // ".qfpreset" keeps that whole text as its name.
    const std::pair<const char*, const char*> cases[] = {
        { ".qfpreset", ".qfpreset" },
        { "a.b.qfpreset", "a.b" },
        { "Plain.qfpreset", "Plain" },
    };

    auto& model = makeLibrary();

    for (const auto& [fileName, presetName] : cases)
    {
        SCOPED_TRACE (fileName);
        const auto file = folder.getChildFile (fileName);
        ASSERT_TRUE (model.savePresetToFile (file));
        EXPECT_EQ (processor.getCurrentPresetName(), presetName);

        const auto written = juce::parseXML (file);
        ASSERT_NE (written, nullptr);
        // The same name is also written into the file's PresetName attribute.
        EXPECT_EQ (written->getStringAttribute ("PresetName"), presetName);
    }
}

TEST_F (PresetFiles, SavedFileUsesTheDefaultTextFormatWithoutEditorSize)
{
    // The name makes the first line long enough that later attributes wrap onto lines of their
    // own.
    const juce::String longName ("A preset name long enough to push the version attribute on");
    const auto file = folder.getChildFile (longName + ".qfpreset");
    ASSERT_TRUE (makeLibrary().savePresetToFile (file));

    const auto text = file.loadFileAsString();
    EXPECT_TRUE (text.startsWith (declaration + "<VexmoorSettings PresetName=\"" + longName + "\""));
    EXPECT_TRUE (text.contains ("\r\n"));
    // Once every CRLF is removed, no lone CR or LF is left, so every line ends in CRLF.
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n"));
    // Wrapped attributes line up after "<VexmoorSettings": 1 + 15 = 16 spaces, then the usual
    // separating space.
    EXPECT_TRUE (text.contains ("\r\n" + juce::String::repeatedString (" ", 16) + " Version=\"65536\""));
    EXPECT_FALSE (text.contains ("uiWidth"));
    EXPECT_FALSE (text.contains ("uiHeight"));
}

TEST_F (PresetFiles, SavedPresetLoadsBackTheSameState)
{
    const auto file = folder.getChildFile ("Saved.qfpreset");
    auto& model = makeLibrary();
    ASSERT_TRUE (model.savePresetToFile (file));

    setParameter ("Depth", 90.0f);
    processor.setCurrentPresetName ("Changed");
    // The save renamed the preset to "Saved" after its file, and opening the file restores Depth
    // 33 over the edit to 90.
    model.openPresetFile (file);

    EXPECT_EQ (processor.getCurrentPresetName(), "Saved");
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 33.0f);
}

TEST_F (PresetFiles, SavedFileIsTheCurrentPresetOverAnEarlierOneOfItsName)
{
    // An earlier preset with the same base name Bar sits under Alpha, which sorts before Foo.
    writeFile ("Alpha/Bar.qfpreset", presetText ("VexmoorSettings", "Bar", 10.0f));
    const auto saved = folder.getChildFile ("Foo/Bar.qfpreset");
    ASSERT_TRUE (saved.getParentDirectory().createDirectory());
    auto& model = makeLibrary();

    ASSERT_TRUE (model.savePresetToFile (saved));
    model.rebuildTree();

    // After rebuilding, both the current file and the current path point to the file just saved,
    // not to Alpha/Bar.
    EXPECT_EQ (processor.getCurrentPresetFile(), saved);
    EXPECT_EQ (model.getCurrentPresetPath(), saved.getFullPathName());
}

TEST_F (PresetFiles, FailedOrRefusedSaveKeepsTheName)
{
    const auto outside = dataFolder.getFolder().getChildFile ("outside");
    ASSERT_TRUE (outside.createDirectory());
    ASSERT_TRUE (outside.createSymbolicLink (folder.getChildFile ("Linked"), true));

    // The targets are a folder that does not exist, a file outside the preset folder, a file under
    // a link inside the folder that points outside, and the folder itself.
    const juce::File targets[] = {
        folder.getChildFile ("Missing/x.qfpreset"),
        outside.getChildFile ("x.qfpreset"),
        folder.getChildFile ("Linked/x.qfpreset"),
        folder,
    };

    auto& model = makeLibrary();

    for (const auto& target : targets)
    {
        SCOPED_TRACE (target.getFullPathName());
        EXPECT_FALSE (model.savePresetToFile (target));
        EXPECT_EQ (processor.getCurrentPresetName(), "Before");
    }

    // A refused save creates no missing folder and writes nothing through the link.
    EXPECT_FALSE (folder.getChildFile ("Missing").exists());
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
}

TEST_F (PresetFiles, StateTextRoundTripRestoresNameAndParameters)
{
    setParameter ("Time", 80.0f);
    processor.setCurrentPresetName ("Snapshot");
    auto& model = makeLibrary();
    const auto text = model.getStateAsXmlText();
    EXPECT_TRUE (text.startsWith (declaration + "<VexmoorSettings"));

    setParameter ("Depth", 60.0f);
    setParameter ("Time", 10.0f);
    processor.setCurrentPresetName ("Other");
    // The text was taken before the edits, so applying it restores the name and both parameters.
    model.applyStateXmlText (text);

    EXPECT_EQ (processor.getCurrentPresetName(), "Snapshot");
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 33.0f);
    EXPECT_FLOAT_EQ (parameterValue ("Time"), 80.0f);
}

TEST_F (PresetFiles, TextThatIsNotTheStateChangesNothing)
{
    // These are the same bad inputs as for opening, but here no error name is set and the state
    // stays exactly as before.
    const juce::String texts[] = {
        {},
        "not xml",
        presetText ("Foreign", "Foreign", 10.0f),
        "<!DOCTYPE v [<!ENTITY n \"x\">]>" + presetText ("VexmoorSettings", "&n;", 10.0f),
    };

    auto& model = makeLibrary();
    processor.currentProgramIndex = 2;
    // Built after the setup, so only the calls below are counted; 2 is a marker for the program
    // index.
    const HostNotificationCounter host (processor);

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        model.applyStateXmlText (text);
        expectStateUnchanged();
    }

    EXPECT_EQ (processor.currentProgramIndex.load(), 2);
    EXPECT_EQ (host.count, 0);
}

TEST_F (PresetFiles, CurrentPresetPathOnlyForAListedFile)
{
    const auto first = writePreset ("a.qfpreset", "a");
    const auto last = writePreset ("b.qfpreset", "b");
    const auto broken = writeFile ("c.qfpreset", "not xml");
    const auto& model = makeLibrary();

    // The cases are no file, the first and last listed presets, a broken file and a missing file;
    // only files the tree lists return their path.
    const std::pair<juce::File, juce::String> cases[] = {
        { {}, {} },
        { first, first.getFullPathName() },
        { last, last.getFullPathName() },
        { broken, {} },
        { folder.getChildFile ("missing.qfpreset"), {} },
    };

    for (const auto& [file, path] : cases)
    {
        SCOPED_TRACE (file.getFullPathName());
        processor.setCurrentPresetFile (file);
        EXPECT_EQ (model.getCurrentPresetPath(), path);
    }
}

class PresetStepping : public PresetFixture
{
protected:
    void writePresets (int count)
    {
        // Names are zero-padded to two digits, so alphabetical order matches the index up to 99.
        // Preset n is named pn and has Depth n, so the loaded one can be recognised.
        for (int index = 0; index < count; ++index)
            writePreset ("Step/" + juce::String (index).paddedLeft ('0', 2) + ".qfpreset", "p" + juce::String (index),
                         static_cast<float> (index));
    }
};

TEST_F (PresetStepping, WrapsAroundBothWaysAndTellsTheHost)
{
    struct Case
    {
        int from;
        bool next;
        int to;
    };

    // From the last preset (2), next wraps to 0; from the first, previous wraps to 2.
    const Case cases[] = { { 0, true, 1 }, { 2, true, 0 }, { 0, false, 2 }, { 2, false, 1 } };

    writePresets (3);
    auto& model = makeLibrary();

    for (const auto& step : cases)
    {
        SCOPED_TRACE (juce::String (step.from) + (step.next ? " next" : " previous"));
        processor.setCurrentPresetFile (model.getPresetFiles()[step.from]);
        // Built after the current file is set, so only the step itself is counted.
        const HostNotificationCounter host (processor);

        model.stepPreset (step.next);

        EXPECT_EQ (model.getCurrentPosition(), step.to);
        EXPECT_EQ (processor.currentProgramIndex.load(), step.to) << "the host lists the same files";
        EXPECT_EQ (processor.getCurrentPresetName(), "p" + juce::String (step.to));
        EXPECT_FLOAT_EQ (parameterValue ("Depth"), static_cast<float> (step.to));
        EXPECT_GT (host.count, 0);
    }
}

TEST_F (PresetStepping, AfterAStateFromElsewhereSteppingGoesOnFromThePresetOfItsName)
{
    const auto first = writePreset ("a.qfpreset", "a");
    writePreset ("b.qfpreset", "b");
    writePreset ("c.qfpreset", "c");
    auto& model = makeLibrary();
    processor.setCurrentPresetFile (first);

    // As a host's state would arrive while the browser is open.
    model.applyStateXmlText (presetText ("VexmoorSettings", "b", 1.0f));
    ASSERT_EQ (processor.getCurrentPresetFile(), juce::File());

    // Next from b gives c, at index 2 in both lists.
    model.stepPreset (true);
    EXPECT_EQ (processor.getCurrentPresetName(), "c");
    EXPECT_EQ (processor.currentProgramIndex.load(), 2);
}

TEST_F (PresetStepping, SingleEntryReloadsInBothDirections)
{
    writePresets (1);
    auto& model = makeLibrary();

    for (const auto next : { true, false })
    {
        // Marks the state as edited, so reloading p0 shows up in either direction.
        processor.setCurrentPresetName ("Edited");
        model.stepPreset (next);
        EXPECT_EQ (model.getCurrentPosition(), 0);
        EXPECT_EQ (processor.getCurrentPresetName(), "p0");
    }
}

TEST_F (PresetStepping, EmptyListChangesNothingNotEvenTheHostDisplay)
{
    auto& model = makeLibrary();
    processor.setCurrentPresetName ("Unchanged");
    processor.currentProgramIndex = 4;
    const HostNotificationCounter host (processor);

    // With nothing listed, neither step loads a preset or notifies the host; 4 is a marker.
    model.stepPreset (true);
    model.stepPreset (false);

    EXPECT_EQ (processor.currentProgramIndex.load(), 4);
    EXPECT_EQ (processor.getCurrentPresetName(), "Unchanged");
    EXPECT_EQ (host.count, 0);
}

TEST_F (PresetStepping, FromAPresetTheBrowserDoesNotListNextGivesTheFirstAndPreviousTheLast)
{
    writePresets (30);
    // deep lies four folders down. The host list includes it, since programIndexOf finds it, but
    // the browser does not.
    const auto deep = writePreset ("A/B/C/D/deep.qfpreset", "deep");
    auto& model = makeLibrary();

    processor.setCurrentProgram (programIndexOf (deep));
    ASSERT_EQ (processor.getCurrentPresetName(), "deep");
    // From an unlisted preset, next loads the browser's first preset, p0, and previous loads the
    // last, p29 with Depth 29.
    model.stepPreset (true);
    EXPECT_EQ (processor.getCurrentPresetName(), "p0");
    EXPECT_EQ (processor.currentProgramIndex.load(), programIndexOf (model.getPresetFiles()[0]));

    processor.setCurrentProgram (programIndexOf (deep));
    model.stepPreset (false);
    EXPECT_EQ (processor.getCurrentPresetName(), "p29");
    EXPECT_FLOAT_EQ (parameterValue ("Depth"), 29.0f);
}
} // namespace
