/*
 * Tests how the processor reads, writes and shares the global settings file in a temporary data
 * folder. Each test arranges the file first and then constructs a processor, because construction
 * reads the settings and writes the defaults when the file is missing. The tests cover lenient
 * parsing of flags and integers, whole-or-nothing writes on a full or read-only disk, and how a
 * size write and a preferences save merge across instances and processes. The accent colours are
 * process-wide globals, so they are checked right after each construction.
 */
#include "engine/editorlink/AccentColours.h"
#include "engine/formats/AttributeText.h"
#include "tests/engine/StateTestSupport.h"
#include "tests/support/ScopedFullDisk.h"
#include "tests/support/ScopedMemoryFileSystem.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace
{
using namespace StateTestSupport;

// Same order as flagsOf, so one text can be set on every flag attribute and checked as one array.
const char* const flagNames[] = { "openGLmode", "toolTips", "animationPlayer", "glowRenderer", "outrunMode" };

// Collects the five boolean settings so that a single array comparison checks them all.
std::array<bool, 5> flagsOf (const VexmoorAudioProcessor& processor)
{
    return { processor.openGLmode, processor.toolTips, processor.animationPlayer, processor.glowRenderer, processor.outrunMode };
}

class GlobalSettings : public testing::Test
{
protected:
    TemporaryDataFolder dataFolder;
    // Declared after dataFolder, so it is initialised from a folder that already exists.
    const juce::File settingsFile = dataFolder.getSettingsFile();

    // Keeps the factory presets from being unpacked: these tests only need the folder.
    void prepareFolderWithSettings (const juce::String& text)
    {
        blockFactoryUnpacking (dataFolder.getPresetsFolder());
        writeText (settingsFile, text);
    }

    juce::String settingsAttribute (const char* name) const
    {
        const auto settings = juce::parseXML (settingsFile);
        // An empty string when the file is missing or does not parse, so a comparison fails
        // instead of dereferencing null.
        return settings != nullptr ? settings->getStringAttribute (name) : juce::String();
    }
};

TEST_F (GlobalSettings, MissingFileIsWrittenWithTheDefaults)
{
    const VexmoorAudioProcessor processor;

    const auto text = settingsFile.loadFileAsString();
    // The exact header, with CRLF line breaks and a blank line before the root, is part of what is
    // checked.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VexmoorGlobals"));

    const auto settings = juce::parseXML (text);
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getTagName(), "VexmoorGlobals");

    const juce::StringArray expectedNames { "uiWidth",         "uiHeight",     "openGLmode", "toolTips",
                                            "animationPlayer", "glowRenderer", "outrunMode" };
    const juce::StringArray expectedValues { "900", "300", "1", "1", "1", "1", "1" };
    // The count and the order of the attributes are checked, not only their values.
    ASSERT_EQ (settings->getNumAttributes(), expectedNames.size());

    for (int i = 0; i < expectedNames.size(); ++i)
    {
        EXPECT_EQ (settings->getAttributeName (i), expectedNames[i]);
        EXPECT_EQ (settings->getAttributeValue (i), expectedValues[i]);
    }

    // With every flag at its default of on, the accents are this pair; the tests below show a
    // different pair once the flags read off.
    EXPECT_EQ (accentColourPrimary.get(), juce::Colour (0xff3fadae));
    EXPECT_EQ (accentColourSecondary.get(), juce::Colour (0xffc24444));
}

// The settings are written whole or not at all: a full disk keeps the old file and says so.
TEST_F (GlobalSettings, WriteOnAFullDiskFailsAndKeepsTheOldFile)
{
    VexmoorAudioProcessor processor;
    const auto before = settingsFile.loadFileAsString();
    processor.toolTips = false;

    // No space at all, a few bytes, and one byte short of the old file: even a write that almost
    // fits must fail.
    for (const juce::int64 bytesLeft : { 0, 10, before.length() - 1 })
    {
        SCOPED_TRACE (bytesLeft);
        const ScopedFullDisk fullDisk (bytesLeft);
        EXPECT_FALSE (processor.writeGlobalSettings());
        EXPECT_EQ (settingsFile.loadFileAsString(), before);
        const auto files = settingsFile.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*");
        // Only the settings file and its lock file may remain; a left-over temporary file would
        // make three.
        EXPECT_EQ (files.size(), 2) << "no temporary file stays";
        EXPECT_TRUE (files.contains (settingsFile.getSiblingFile (".Vexmoor_globals.txt.lock")));
    }

    // Once the full disk goes out of scope, the same instance can write again.
    EXPECT_TRUE (processor.writeGlobalSettings());
    EXPECT_TRUE (settingsFile.loadFileAsString().contains ("toolTips=\"0\""));
}

TEST_F (GlobalSettings, MissingAttributesReadAsZeroAndOff)
{
    // A root with another tag name is still read for its attributes.
    for (const auto* tag : { "VexmoorGlobals", "SomeOtherRoot" })
    {
        SCOPED_TRACE (tag);
        const TemporaryDataFolder folder;
        blockFactoryUnpacking (folder.getPresetsFolder());
        // Only uiWidth is given; every other setting then reads as zero or off rather than as its
        // default.
        writeText (folder.getSettingsFile(), juce::String ("<") + tag + " uiWidth=\"1200\"/>");

        const VexmoorAudioProcessor processor;

        EXPECT_EQ (processor.uiWidth.load(), 1200);
        EXPECT_EQ (processor.uiHeight.load(), 0);
        EXPECT_EQ (flagsOf (processor), (std::array<bool, 5> {}));
        EXPECT_EQ (accentColourPrimary.get(), juce::Colour (0xff33ff33));
        EXPECT_EQ (accentColourSecondary.get(), juce::Colour (0xffcceedd));
    }
}

TEST_F (GlobalSettings, FlagTextsReadByTheirFirstCharacter)
{
    struct Case
    {
        const char* text;
        bool on;
    };
    // After leading whitespace, the first character decides: y, t or 1 in either case means on,
    // and anything else, including "2", an empty text or only spaces, means off.
    const Case cases[] = {
        { " yes", true }, { "True", true },   { "t", true },  { "1", true }, { "\tY", true }, { "0", false },
        { "no", false },  { "false", false }, { "2", false }, { "", false }, { " ", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("\"") + c.text + "\"");
        // readFlag is checked directly and then through a written file, so the constructor is
        // shown to use the same rule.
        EXPECT_EQ (qf::readFlag (c.text), c.on);

        juce::XmlElement settings ("VexmoorGlobals");

        for (const auto* name : flagNames)
            settings.setAttribute (name, c.text);

        const TemporaryDataFolder folder;
        blockFactoryUnpacking (folder.getPresetsFolder());
        ASSERT_TRUE (settings.writeTo (folder.getSettingsFile()));

        const VexmoorAudioProcessor processor;
        EXPECT_EQ (flagsOf (processor), (std::array<bool, 5> { c.on, c.on, c.on, c.on, c.on }));
    }
}

TEST_F (GlobalSettings, IntegersFollowTheCRule)
{
    struct Case
    {
        const char* text;
        int value;
    };
    // Leading whitespace and one sign are accepted, and digits stop at the first non-digit. "- 3"
    // gives 0 because a space follows the sign, and an overflow clamps to the int limits.
    const Case cases[] = {
        { "  42abc", 42 },
        { "x", 0 },
        { "-7", -7 },
        { "+15", 15 },
        { "", 0 },
        { "- 3", 0 },
        { "12.9", 12 },
        { "99999999999", std::numeric_limits<int>::max() },
        { "-99999999999", std::numeric_limits<int>::min() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("\"") + c.text + "\"");
        EXPECT_EQ (qf::readDecimalInteger (c.text), c.value);
    }

    // A width with trailing junk gives 42, and a negative height is kept as it is.
    prepareFolderWithSettings ("<VexmoorGlobals uiWidth=\"  42abc\" uiHeight=\"-7\" outrunMode=\"1\"/>");
    const VexmoorAudioProcessor processor;
    EXPECT_EQ (processor.uiWidth.load(), 42);
    EXPECT_EQ (processor.uiHeight.load(), -7);
}

TEST_F (GlobalSettings, UnreadableFileKeepsTheDefaultsAndIsNotRewritten)
{
    // Text that is not XML, and a document built by entityExpansionDocument; both must be treated
    // as unreadable.
    const juce::String cases[] = { "not xml at all", entityExpansionDocument() };

    for (const auto& text : cases)
    {
        prepareFolderWithSettings (text);

        const VexmoorAudioProcessor processor;

        EXPECT_EQ (processor.uiWidth.load(), 900);
        EXPECT_EQ (processor.uiHeight.load(), 300);
        EXPECT_EQ (flagsOf (processor), (std::array<bool, 5> { true, true, true, true, true }));
        // The unreadable file is left byte for byte and is not replaced with the defaults.
        EXPECT_EQ (settingsFile.loadFileAsString(), text);
    }
}

TEST_F (GlobalSettings, SaveStoresThePreferencesAndAFileThatIsGoneWhole)
{
    VexmoorAudioProcessor processor;
    processor.uiWidth = 1500;
    processor.uiHeight = 500;
    processor.toolTips = false;
    processor.outrunMode = false;

    // The size on disk is the last resized editor's, of whichever instance.
    ASSERT_TRUE (processor.writeGlobalSettings());
    // The file already holds 900 from construction, so this instance's 1500 is not written, while
    // its toolTips preference is.
    EXPECT_EQ (settingsAttribute ("uiWidth"), "900");
    EXPECT_EQ (settingsAttribute ("toolTips"), "0");

    ASSERT_TRUE (settingsFile.deleteFile());
    // With the file gone there is no stored size to keep, so this write stores the instance's own
    // width.
    ASSERT_TRUE (processor.writeGlobalSettings());

    const auto settings = juce::parseXML (settingsFile);
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getStringAttribute ("uiWidth"), "1500");
    EXPECT_EQ (settings->getStringAttribute ("uiHeight"), "500");
    EXPECT_EQ (settings->getStringAttribute ("toolTips"), "0");
    EXPECT_EQ (settings->getStringAttribute ("outrunMode"), "0");
    EXPECT_EQ (settings->getStringAttribute ("glowRenderer"), "1");

    // A fresh instance reads back what was saved.
    const VexmoorAudioProcessor next;
    EXPECT_EQ (next.uiWidth.load(), 1500);
    EXPECT_FALSE (next.toolTips);
    EXPECT_TRUE (next.animationPlayer);
}

// A resize writes only the size and SAVE only the preferences: neither undoes the other's
// change made in another instance, in whichever order they come and land.
TEST_F (GlobalSettings, AResizeAndAnotherInstancesSaveKeepEachOthersChanges)
{
    // The three ways a delayed size write and a direct save can interleave.
    enum class Order
    {
        resizeWaitingThenSave,
        resizeWrittenThenSave,
        saveThenResize
    };

    for (const auto order : { Order::resizeWaitingThenSave, Order::resizeWrittenThenSave, Order::saveThenResize })
    {
        SCOPED_TRACE (static_cast<int> (order));
        settingsFile.deleteFile();

        {
            VexmoorAudioProcessor resized;
            VexmoorAudioProcessor saved;
            resized.uiWidth = 1500;
            resized.uiHeight = 500;
            saved.toolTips = false;

            // Polls for up to 500 × 20 ms, that is 10 s, until the delayed size write lands.
            const auto waitForTheSize = [this]
            {
                for (int wait = 0; wait < 500 && settingsAttribute ("uiWidth") != "1500"; ++wait)
                    juce::Thread::sleep (20);
            };

            // A scheduled write; in the first order, the save below happens while it is still
            // pending.
            if (order != Order::saveThenResize)
                resized.writeGlobalSettingsSoon();

            if (order == Order::resizeWrittenThenSave)
                waitForTheSize();

            ASSERT_TRUE (saved.writeGlobalSettings());

            if (order == Order::saveThenResize)
                resized.writeGlobalSettingsSoon();

            // The writer's own time passes; then the instances go, and with them the writer.
            waitForTheSize();
            EXPECT_EQ (settingsAttribute ("uiWidth"), "1500");
            EXPECT_EQ (settingsAttribute ("toolTips"), "0");
        }

        // After both instances are gone, the file holds both changes, and the untouched
        // glowRenderer keeps its default.
        EXPECT_EQ (settingsAttribute ("uiWidth"), "1500");
        EXPECT_EQ (settingsAttribute ("uiHeight"), "500");
        EXPECT_EQ (settingsAttribute ("toolTips"), "0");
        EXPECT_EQ (settingsAttribute ("glowRenderer"), "1");
    }
}

// Two processes (two hosts, or a host that runs each plug-in in a process of its own): one
// resizes its editor again and again while the other presses SAVE every few milliseconds. No
// write undoes another: the width on disk never goes back and every save stays.
TEST_F (GlobalSettings, AResizeAndSavesInAnotherProcessKeepEachOthersChanges)
{
    {
        // Creates the settings file with the defaults before the helpers start, so both begin from
        // an existing file.
        const VexmoorAudioProcessor firstRun;
    }

    const juce::String lastWidth ("912");
    // 1.5 s ahead, so both child processes begin their loops together.
    const juce::String start (juce::Time::currentTimeMillis() + 1500);
    juce::ChildProcess resizer;
    juce::ChildProcess saver;
    const auto path = settingsFile.getFullPathName();
    // Each helper gets its mode, the settings path, the last width to write and the shared start
    // time.
    ASSERT_TRUE (resizer.start (juce::StringArray { VEXMOOR_SETTINGS_WRITER_HELPER, "resize", path, lastWidth, start }));
    ASSERT_TRUE (saver.start (juce::StringArray { VEXMOOR_SETTINGS_WRITER_HELPER, "save", path, lastWidth, start }));

    // The saver prints "ok " followed by the toolTips value it saved last, which is compared with
    // the file below.
    const auto saved = saver.readAllProcessOutput().trim();
    EXPECT_EQ (resizer.readAllProcessOutput().trim(), "ok");
    EXPECT_EQ (resizer.getExitCode(), 0u);
    ASSERT_EQ (saver.getExitCode(), 0u) << saved;
    // The last width the resizer wrote must be on disk; no save has put an older width back.
    EXPECT_EQ (settingsAttribute ("uiWidth"), lastWidth);
    EXPECT_EQ (settingsAttribute ("toolTips"), saved.fromFirstOccurrenceOf ("ok ", false, false));
}

// A settings folder that cannot be written, where no lock file can be made either: the
// settings are read (the defaults when there are none) and SAVE reports its failure.
TEST_F (GlobalSettings, AReadOnlySettingsFolderIsReadAndASaveFails)
{
    for (const bool withSettings : { true, false })
    {
        SCOPED_TRACE (withSettings ? "settings there" : "no settings");
        const TemporaryDataFolder folder;
        // A 1 MB file system in memory mounted over the folder; the test is skipped where mounting
        // is not allowed.
        const ScopedMemoryFileSystem disk (folder.getFolder(), "1m");

        if (! disk.isMounted())
            GTEST_SKIP() << "mounting a file system is not permitted here";

        blockFactoryUnpacking (folder.getPresetsFolder());

        if (withSettings)
            writeText (folder.getSettingsFile(), "<VexmoorGlobals uiWidth=\"1200\" toolTips=\"0\"/>");

        // Made read-only after any settings are written and before construction, so construction
        // cannot write the defaults or a lock file.
        ASSERT_TRUE (disk.makeReadOnly());
        VexmoorAudioProcessor processor;
        EXPECT_EQ (processor.uiWidth.load(), withSettings ? 1200 : 900);
        // The file sets toolTips to 0; without a file, the default of on applies.
        EXPECT_EQ (processor.toolTips, ! withSettings);

        processor.toolTips = ! processor.toolTips;
        EXPECT_FALSE (processor.writeGlobalSettings());
        // Without settings, the failed write leaves no file behind.
        EXPECT_EQ (folder.getSettingsFile().existsAsFile(), withSettings);
    }
}

// The accent colours are shared by the process: the last constructed instance sets them.
TEST_F (GlobalSettings, LastConstructedInstanceSetsTheAccentColours)
{
    const VexmoorAudioProcessor first;
    // Set from the defaults written by the first construction.
    EXPECT_EQ (accentColourPrimary.get(), juce::Colour (0xff3fadae));

    // Written after the first instance already exists; the second instance reads it and replaces
    // the shared colours while the first is still alive.
    writeText (settingsFile, "<VexmoorGlobals uiWidth=\"900\" uiHeight=\"300\" outrunMode=\"0\"/>");
    const VexmoorAudioProcessor second;

    EXPECT_EQ (accentColourPrimary.get(), juce::Colour (0xff33ff33));
    EXPECT_EQ (accentColourSecondary.get(), juce::Colour (0xffcceedd));
}
} // namespace
