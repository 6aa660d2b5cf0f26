/*
 * Tests how the processor builds and serves its program list: the factory presets by default, or
 * the preset files a test writes into its own temporary data folder. Each test arranges the
 * presets folder first and only then builds a processor. It then checks the list's order, names,
 * fallbacks and caching, how the current index is clamped, what selecting a program applies, and
 * calls made from other threads.
 */
#include "tests/engine/StateTestSupport.h"
#include "tests/support/FactoryProgramOrder.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace StateTestSupport;

// Asks for every index from 0 to getNumPrograms() - 1, so a whole list can be compared in one
// expectation.
juce::StringArray programNames (VexmoorAudioProcessor& processor)
{
    juce::StringArray names;

    for (int index = 0; index < processor.getNumPrograms(); ++index)
        names.add (processor.getProgramName (index));

    return names;
}

// Each test gets its own data folder; presets is taken from it once, when the fixture is built.
class ProgramList : public testing::Test
{
protected:
    TemporaryDataFolder dataFolder;
    const juce::File presets = dataFolder.getPresetsFolder();

    // Own presets only: the factory archive stays packed.
    void writePreset (const juce::String& relativePath, const juce::String& text)
    {
        // Blocking before every write means a processor built later lists only the files the test
        // wrote, as the exact four names in ListsDeepCapitalisedAndCaseSortedFilesButNotHiddenOnes
        // show.
        blockFactoryUnpacking (presets);
        writeText (presets.getChildFile (relativePath), text);
    }
};

TEST_F (ProgramList, FactoryFolderGivesTwentyTwoProgramsInPathOrder)
{
    VexmoorAudioProcessor processor;

    // 22 factory programs, named in the path order that factoryProgramOrder lists.
    ASSERT_EQ (processor.getNumPrograms(), 22);
    EXPECT_EQ (programNames (processor),
               juce::StringArray (factoryProgramOrder, static_cast<int> (std::size (factoryProgramOrder))));
}

TEST_F (ProgramList, CurrentProgramIsLimitedToTheList)
{
    VexmoorAudioProcessor processor;

    // Pairs of stored and reported index: 30 reports 21, the last of 22, and -1 reports 0, while
    // indices inside 0..21 report unchanged.
    const std::pair<int, int> cases[] = { { 30, 21 }, { -1, 0 }, { 0, 0 }, { 21, 21 }, { 5, 5 } };

    for (const auto& [stored, reported] : cases)
    {
        processor.currentProgramIndex = stored;
        EXPECT_EQ (processor.getCurrentProgram(), reported) << stored;
    }
}

TEST_F (ProgramList, NamesOutsideTheListAreTheCurrentPresetName)
{
    VexmoorAudioProcessor processor;
    processor.setCurrentPresetName ("Now Playing");

    // -1 and 22 are the first indices outside 0..21, and both give the current preset name rather
    // than a program's.
    EXPECT_EQ (processor.getProgramName (-1), "Now Playing");
    EXPECT_EQ (processor.getProgramName (22), "Now Playing");
}

TEST_F (ProgramList, SelectingAProgramAppliesItsFile)
{
    VexmoorAudioProcessor processor;

    processor.setCurrentProgram (0);
    EXPECT_EQ (processor.getCurrentPresetName(), "01 Fully Funked");
    EXPECT_NEAR (valueOf (processor, "Depth"), 81.1f, 1.0e-4f);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    // Program 20's file sets more than one parameter, including the sidechain switch.
    processor.setCurrentProgram (20);
    EXPECT_EQ (processor.getCurrentPresetName(), "Sidechained");
    EXPECT_NEAR (valueOf (processor, "Output Gain"), 9.0f, 1.0e-4f);
    EXPECT_EQ (valueOf (processor, "Sidechain Ext"), 1.0f);
    EXPECT_EQ (processor.getCurrentProgram(), 20);

    // Each index outside the list is ignored, so the name and index stay those of program 20.
    for (const auto outside : { -1, 22, 1000 })
    {
        processor.setCurrentProgram (outside);
        EXPECT_EQ (processor.getCurrentPresetName(), "Sidechained");
        EXPECT_EQ (processor.getCurrentProgram(), 20);
    }
}

// Hosts may change programs on a thread of their own; the editor repaint is posted.
TEST_F (ProgramList, ProgramChangeOnAHostThread)
{
    VexmoorAudioProcessor processor;
    // An editor is open so that the program change made on another thread has a repaint to post.
    const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

    // The change runs on its own thread and is joined before anything is checked, so the results
    // come from the host thread's call.
    std::thread hostThread ([&processor] { processor.setCurrentProgram (1); });
    hostThread.join();

    EXPECT_EQ (processor.getCurrentPresetName(), "02 Sidechain Pumper");
    EXPECT_EQ (processor.getCurrentProgram(), 1);

    // As the format layer does before it deletes the window.
    processor.editorBeingDeleted (editor.get());
}

// Names come from the file the first time they are asked for, then from the cache.
TEST_F (ProgramList, NamesAreReadOnceWithTheirFallbacks)
{
    writePreset ("a.qfpreset", stateText ("VexmoorSettings", "State Name", {}));
    writePreset ("b.qfpreset", "<Root presetName=\"Lower Attribute\" PresetName=\"Upper Attribute\"/>");
    writePreset ("c.qfpreset", "<Root PresetName=\"Root Name\"><pluginstate PresetName=\"Inner Name\"/></Root>");
    writePreset ("d.qfpreset", "<Root PresetName=\"Root Name\"><PluginState PresetName=\"\"/></Root>");
    writePreset ("e.qfpreset", "<Root presetName=\"\" PresetName=\"Ignored\"/>");
    writePreset ("f.qfpreset", "not xml");
    writePreset ("g.qfpreset", entityExpansionDocument());

    VexmoorAudioProcessor processor;

    // In file order a to g: a takes its state's name; b prefers the lower-case presetName
    // attribute; c takes the inner element's name even with a lower-case tag; d falls back to the
    // root's name when the inner one is empty; e's empty presetName gives its file name rather
    // than the other attribute; f and g cannot be read safely and give their file names.
    EXPECT_EQ (programNames (processor),
               juce::StringArray ({ "State Name", "Lower Attribute", "Inner Name", "Root Name", "e", "f", "g" }));

    // The file is rewritten after the names were read, and name 0 still comes from the cache.
    writeText (presets.getChildFile ("a.qfpreset"), stateText ("VexmoorSettings", "Renamed", {}));
    EXPECT_EQ (processor.getProgramName (0), "State Name");
}

TEST_F (ProgramList, ListsDeepCapitalisedAndCaseSortedFilesButNotHiddenOnes)
{
    writePreset ("A/B/C/D/Deep.qfpreset", stateText ("VexmoorSettings", "Deep", {}));
    writePreset ("b.QFPRESET", stateText ("VexmoorSettings", "Capitals", {}));
    writePreset ("a.qfpreset", stateText ("VexmoorSettings", "Lower a", {}));
    writePreset ("C.qfpreset", stateText ("VexmoorSettings", "Upper C", {}));
    writePreset (".hidden.qfpreset", stateText ("VexmoorSettings", "Hidden", {}));
    writePreset ("notes.txt", stateText ("VexmoorSettings", "Text", {}));

    VexmoorAudioProcessor processor;

    // Sorted by path without regard to case, so "a.qfpreset" comes before "A/B/C/D/Deep.qfpreset"
    // ('.' sorts before '/'), then b and C. The extension matches in any case, depth does not
    // matter, and the hidden and .txt files are left out.
    EXPECT_EQ (programNames (processor), juce::StringArray ({ "Lower a", "Deep", "Capitals", "Upper C" }));
}

TEST_F (ProgramList, SymbolicLinksAreNotFollowed)
{
    writePreset ("Real/One.qfpreset", stateText ("VexmoorSettings", "One", {}));
    // Real/Loop links back to the presets folder, which would be a loop if followed, and
    // Link.qfpreset links to One; only the real file is listed.
    ASSERT_TRUE (presets.createSymbolicLink (presets.getChildFile ("Real/Loop"), true));
    ASSERT_TRUE (presets.getChildFile ("Real/One.qfpreset").createSymbolicLink (presets.getChildFile ("Link.qfpreset"), true));

    VexmoorAudioProcessor processor;

    EXPECT_EQ (programNames (processor), juce::StringArray ({ "One" }));
}

TEST_F (ProgramList, ForeignOrUnsafeProgramChangesNothing)
{
    // Sorted as 0, 1, 2 by their leading digits: a good state with Depth 10, a state under another
    // tag with Depth 90, and an entity-expansion document.
    writePreset ("1 Good.qfpreset", stateText ("VexmoorSettings", "Good", parametersXml ({ { "Depth", "10.0" } })));
    writePreset ("2 Foreign.qfpreset", stateText ("OtherSettings", "Foreign", parametersXml ({ { "Depth", "90.0" } })));
    writePreset ("3 Unsafe.qfpreset", entityExpansionDocument());

    VexmoorAudioProcessor processor;
    processor.setCurrentProgram (0);

    // Selecting the foreign or unsafe program leaves the name, Depth and index of program 0.
    for (const auto index : { 1, 2 })
    {
        processor.setCurrentProgram (index);
        EXPECT_EQ (processor.getCurrentPresetName(), "Good");
        EXPECT_NEAR (valueOf (processor, "Depth"), 10.0f, 1.0e-4f);
        EXPECT_EQ (processor.getCurrentProgram(), 0);
    }

    // The file is deleted after the list was built; the entry stays, and its name becomes the file
    // name without its extension, the same fallback as for unreadable files.
    ASSERT_TRUE (presets.getChildFile ("1 Good.qfpreset").deleteFile());
    processor.setCurrentProgram (0);
    EXPECT_EQ (processor.getProgramName (0), "1 Good");
}

TEST_F (ProgramList, EmptyFolderReportsOneProgram)
{
    // Blocking without writing leaves the folder empty.
    blockFactoryUnpacking (presets);

    VexmoorAudioProcessor processor;

    // An empty folder still reports one program, "- Init -", at index 0, and selecting it sets
    // that name.
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "- Init -");

    processor.setCurrentProgram (0);
    EXPECT_EQ (processor.getCurrentPresetName(), "- Init -");
}

// Host threads may ask for names at once; each sees the file's name.
TEST_F (ProgramList, ConcurrentNameQueriesAgree)
{
    VexmoorAudioProcessor processor;
    const juce::StringArray expected (factoryProgramOrder, static_cast<int> (std::size (factoryProgramOrder)));

    // Sized before any thread starts, so the references the threads hold to their own slots stay
    // valid.
    std::vector<juce::StringArray> seen (4);
    std::vector<std::thread> threads;

    for (auto& names : seen)
        threads.emplace_back ([&processor, &names] { names = programNames (processor); });

    for (auto& thread : threads)
        thread.join();

    for (const auto& names : seen)
        EXPECT_EQ (names, expected);
}
} // namespace
