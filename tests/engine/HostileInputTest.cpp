/*
 * Feeds the processor hostile input and checks that it keeps its earlier state or its defaults,
 * and that it can still run, save and load afterwards. The input covers host state documents the
 * rules refuse, hostile default preset, program and settings files, over-long preset names and the
 * largest state the rules allow. Each case calls the fixture's expectStillWorks once the hostile
 * input has been read. That helper prepares the processor at 48 kHz with 256-sample blocks and
 * processes four blocks of test signal. It then saves the state, checks the saved size and that it
 * parses, and reloads the state.
 */
#include "engine/formats/HostStateBlock.h"
#include "engine/formats/InputLimits.h"
#include "tests/engine/StateTestSupport.h"
#include "tests/support/HostileInput.h"
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
using namespace StateTestSupport;
using namespace HostileInput;

// Each case runs in its own data folder beside a folder that stands for the rest of the
// disk; afterwards the processor must still run, save and load, and nothing outside may
// have appeared or changed.
class HostileInputTest : public testing::Test
{
protected:
    OutsideFolder outside;
    // Member initialisers run before the test body, and this one runs after outside is built, so
    // the snapshot records the outside folder before any hostile file is made.
    const juce::StringArray outsideBefore = outside.snapshot();

    void TearDown() override { EXPECT_EQ (outside.snapshot(), outsideBefore); }

    static void expectStillWorks (VexmoorAudioProcessor& processor)
    {
        // An ASSERT in a void helper returns only from this helper, so the calling test carries on
        // to its next case.
        ASSERT_TRUE (ProcessorHarness::prepare (processor, 48000.0, 256));
        auto buffer = ProcessorHarness::makeBuffer (processor, 256);

        for (int block = 0; block < 4; ++block)
        {
            // The start sample grows by one block on each pass (0, 256, 512, 768), so the four
            // blocks form one unbroken signal.
            TestSignals::fillMusicLike (buffer, 0, 2, block * 256, 48000.0);
            ProcessorHarness::process (processor, buffer);
            EXPECT_TRUE (ProcessorHarness::allNormalOrZero (buffer));
        }

        juce::MemoryBlock saved;
        processor.getStateInformation (saved);
        EXPECT_LE (saved.getSize(), qf::maximumDocumentSize);
        // A saved state must stay within the document size limit and parse again as a host state
        // block.
        ASSERT_NE (qf::parseHostStateBlock (saved.getData(), static_cast<int> (saved.getSize())), nullptr);

        const auto before = stateSnapshot (processor);
        // The name is changed before reloading, so the equality below shows that the reload
        // restored the name and did not simply leave it in place.
        processor.setCurrentPresetName ("Elsewhere");
        processor.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
        EXPECT_EQ (stateSnapshot (processor), before);
    }
};

TEST_F (HostileInputTest, HostStatesOutsideTheRulesChangeNothing)
{
    // While this object lives, the machine data folder points at its temporary folder.
    const TemporaryDataFolder folder;
    VexmoorAudioProcessor processor;
    processor.setCurrentPresetName ("Kept");
    const auto before = stateSnapshot (processor);

    // The same processor is reused for every document; each case expects the snapshot taken with
    // the name "Kept" before the loop.
    for (const auto& document : refusedStateDocuments())
    {
        SCOPED_TRACE (document.what);
        const auto block = stateBlockAround (document.bytes);
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

        EXPECT_EQ (stateSnapshot (processor), before);
        expectStillWorks (processor);
    }
}

TEST_F (HostileInputTest, DefaultPresetOutsideTheRulesLeavesTheParameterDefaults)
{
    for (const auto& hostile : hostileFiles())
    {
        SCOPED_TRACE (hostile.what);
        const TemporaryDataFolder folder;
        // Keeps the factory archive packed so the hostile file is the only preset present.
        blockFactoryUnpacking (folder.getPresetsFolder());
        hostile.create (folder.getPresetsFolder().getChildFile ("User/Default.qfpreset"), outside.getFolder());

        // The processor is built after the hostile file exists, because the default preset is read
        // while the first instance is made.
        VexmoorAudioProcessor processor;

        // Init name and Depth at its default of 50 show that nothing from the hostile default
        // preset was applied.
        EXPECT_EQ (processor.getCurrentPresetName(), "- Init -");
        EXPECT_NEAR (valueOf (processor, "Depth"), 50.0f, 1.0e-4f);
        expectStillWorks (processor);
    }
}

// The host asks for program names and loads programs: a hostile preset file is listed
// under its file name and never applied.
TEST_F (HostileInputTest, ProgramFilesOutsideTheRulesAreNamedByFileAndNeverApplied)
{
    for (const auto& hostile : hostileFiles())
    {
        SCOPED_TRACE (hostile.what);
        const TemporaryDataFolder folder;
        const auto presets = folder.getPresetsFolder();
        blockFactoryUnpacking (presets);
        hostile.create (presets.getChildFile ("Hostile.qfpreset"), outside.getFolder());

        VexmoorAudioProcessor processor;
        processor.setCurrentPresetName ("Kept");
        const auto before = stateSnapshot (processor);

        // Every program is named and then loaded in turn, as a host would do, and afterwards the
        // state must match the snapshot.
        for (int index = 0; index < processor.getNumPrograms(); ++index)
        {
            EXPECT_TRUE (processor.getProgramName (index).isNotEmpty());
            processor.setCurrentProgram (index);
        }

        EXPECT_EQ (stateSnapshot (processor), before);
        expectStillWorks (processor);
    }
}

TEST_F (HostileInputTest, SettingsFileOutsideTheRulesKeepsTheDefaults)
{
    auto cases = hostileFiles();
    // Only the settings file gets this extra case, a lone stray byte inside an attribute value.
    cases.push_back ({ "stray byte in an attribute", [] (const juce::File& file, const juce::File&)
                       {
                           file.getParentDirectory().createDirectory();
                           const char text[] = "<VexmoorGlobals uiWidth=\"1200\" note=\"\x80\"/>";
                           // sizeof counts the terminating null, so one is subtracted to write
                           // only the text.
                           file.replaceWithData (text, sizeof (text) - 1);
                       } });

    for (const auto& hostile : cases)
    {
        SCOPED_TRACE (hostile.what);
        const TemporaryDataFolder folder;
        blockFactoryUnpacking (folder.getPresetsFolder());
        hostile.create (folder.getSettingsFile(), outside.getFolder());

        VexmoorAudioProcessor processor;

        // A settings file outside the rules must leave the window size at its defaults of 900 by
        // 300.
        EXPECT_EQ (processor.uiWidth.load(), 900);
        EXPECT_EQ (processor.uiHeight.load(), 300);
        expectStillWorks (processor);
    }
}

TEST_F (HostileInputTest, LongPresetNamesAreCutOnACharacterBoundary)
{
    const TemporaryDataFolder folder;
    VexmoorAudioProcessor processor;

    struct Case
    {
        const char* what;
        juce::String name;
    };
    const juce::String euro (juce::CharPointer_UTF8 ("\xe2\x82\xac"));
    const juce::String clef (juce::CharPointer_UTF8 ("\xf0\x9d\x84\x9e"));
    const Case cases[] = {
        { "ASCII", juce::String::repeatedString ("n", 1000) },
        { "three-byte characters", juce::String::repeatedString (euro, 300) },
        { "four-byte characters", "ab" + juce::String::repeatedString (clef, 400) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto text = stateText ("VexmoorSettings", c.name, {});
        const auto block = stateBlockAround (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

        const auto name = processor.getCurrentPresetName();
        // length() counts characters, not UTF-8 bytes, so each case must be cut to the same number
        // of characters.
        EXPECT_EQ (name.length(), qf::maximumPresetNameLength);
        EXPECT_EQ (name, c.name.substring (0, qf::maximumPresetNameLength));
        EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (name.toRawUTF8(), static_cast<int> (name.getNumBytesAsUTF8())));
        expectStillWorks (processor);
    }
}

// The longest name in the characters that take the most room once saved, every value at
// its longest, extra entries that are dropped: the saved state stays far below the limit
// and loads into a fresh instance as it was.
TEST_F (HostileInputTest, LargestStateSavesAndLoadsAgain)
{
    const TemporaryDataFolder folder;
    VexmoorAudioProcessor processor;

    const juce::String widest (juce::CharPointer_UTF8 ("\xf4\x8f\xbf\xbf"));
    // 4000 four-byte characters make a 16000-byte name, of which only the first
    // maximumPresetNameLength characters are kept.
    const auto name = juce::String::repeatedString (widest, 4000);
    const auto junkValue = juce::String::repeatedString ("j", 16 * 1024 - 1);
    // Each of the 30 repeats carries two values of 16383 bytes: an entry with an unknown id and an
    // extra attribute on Depth. Together that is 982980 bytes of "j", plus 16383 more on the
    // Parameters element.
    const auto junk = juce::String::repeatedString (
        "<PARAM id=\"Unknown\" value=\"" + junkValue + "\"/><PARAM id=\"Depth\" extra=\"" + junkValue + "\"/>", 30);
    const auto text =
        stateText ("VexmoorSettings", name,
                   parametersXml ({ { "Depth", "12.345678901234567" }, { "Input Gain", "-12.345678901234567" } }) + junk)
            .replace ("<Parameters>", "<Parameters extra=\"" + junkValue + "\">")
            .replace ("Version=\"92\"", "Version=\"92\" uiWidth=\"-2147483648\" uiHeight=\"-2147483648\"");
    const auto block = stateBlockAround (juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    // The built text must still fit the document limit, or the test would measure a refusal
    // instead of a load.
    ASSERT_LE (text.getNumBytesAsUTF8(), qf::maximumDocumentSize);
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    ASSERT_EQ (processor.getCurrentPresetName(), name.substring (0, qf::maximumPresetNameLength));
    ASSERT_EQ (processor.uiWidth.load(), INT_MIN);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    // The saved state must be under 8 KiB with no run of "j" in it, which shows that unknown
    // entries and extra attributes were dropped.
    EXPECT_LT (saved.getSize(), 8 * 1024u);
    EXPECT_EQ (std::string (static_cast<const char*> (saved.getData()), saved.getSize()).find ("jjj"), std::string::npos);

    VexmoorAudioProcessor fresh;
    fresh.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));
    EXPECT_EQ (stateSnapshot (fresh), stateSnapshot (processor));
    EXPECT_EQ (fresh.uiWidth.load(), INT_MIN);
    expectStillWorks (fresh);
}
} // namespace
