/*
 * Tests the first-run unpacking of the bundled preset archive into the presets folder of a
 * temporary data folder, and the loading of User/Default.qfpreset when a processor is constructed.
 * archivePresets lists every file the archive yields with its expected values, columns names the
 * value columns, and fileParameterOrder gives the order in which the files store the parameters.
 * The tests delete, empty, or replace Factory/Sidechained.qfpreset with a folder or a link to
 * decide whether unpacking runs again. Other cases cover full disks, empty files, symbolic links,
 * archive entries that point outside the folder, unsafe default files, and several threads or
 * processes doing the first run at once.
 */
#include "engine/presetfiles/PresetArchive.h"
#include "engine/platform/PlatformFolders.h"
#include "tests/engine/StateTestSupport.h"
#include "tests/support/HostileInput.h"
#include "tests/support/ScopedFullDisk.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
using namespace StateTestSupport;

// path is relative to the presets folder, version is the exact Version attribute string, and
// values follow the order of columns.
struct FactoryPreset
{
    const char* path;
    const char* version;
    float values[13];
};

// Columns of the values: Depth, Time, Down Amount, Up Amount, Input Gain, Output Gain,
// Low Level, Mid Level, High Level, Low Threshold, Mid Threshold, High Threshold,
// Sidechain Ext. Sidechain Listen and Bypass are off in all of them.
const char* const columns[] = { "Depth",         "Time",           "Down Amount",  "Up Amount",  "Input Gain",
                                "Output Gain",   "Low Level",      "Mid Level",    "High Level", "Low Threshold",
                                "Mid Threshold", "High Threshold", "Sidechain Ext" };

// 22 rows: 21 under Factory, made of 20 numbered presets plus Sidechained, and the user's Default,
// which must stay last.
const FactoryPreset archivePresets[] = {
    { "Factory/01 Fully Funked.qfpreset",
      "92",
      { 81.1f, 0, 67.1f, 61.6f, 4.1f, -3.4f, 3.6f, 1.6f, 1.7f, -36.3f, -32.8f, -31.4f, 0 } },
    { "Factory/02 Sidechain Pumper.qfpreset",
      "92",
      { 66.2f, 55.9f, 90.9f, 28.5f, 0, 4.1f, 8, 0, -0.7f, -32.6f, -33.2f, -41, 1 } },
    { "Factory/03 Squished And Crispy.qfpreset",
      "92",
      { 100, 60.3f, 100, 100, 0, 0, 1.9f, 0, -3.8f, -41.7f, -32.8f, -30.7f, 0 } },
    { "Factory/04 Starting Point.qfpreset", "92", { 0, 63.6f, 50, 50, 0, 0, 0, 0, 0, -30, -30, -30, 0 } },
    { "Factory/05 ChunkThumper.qfpreset", "92", { 55.1f, 63.6f, 89.8f, 76.6f, 12, -2.9f, 2.7f, 0, 0, -30, -30, -45, 0 } },
    { "Factory/06 Phantasmagorical.qfpreset",
      "92",
      { 100, 22.8f, 100, 100, 8.2f, -9.7f, 0, 4.2f, 0, -28.8f, -23.3f, -36.1f, 0 } },
    { "Factory/07 Gentle Glue.qfpreset", "92", { 22, 72, 40, 35, 0, 0, 0, 0, 0, -28, -28, -28, 0 } },
    { "Factory/08 Vocal Presence.qfpreset", "92", { 58, 45, 55, 62, 2.5f, -2, -4, 3.5f, -2, -38, -26, -34, 0 } },
    { "Factory/09 Drum Smash.qfpreset", "92", { 88, 12, 95, 70, 6, -4.5f, 4, 0, -1.5f, -28, -32, -38, 0 } },
    { "Factory/10 Bass Thickener.qfpreset", "92", { 62, 55, 72, 80, 3, -2.5f, 6.5f, -2, -6, -24, -35, -40, 0 } },
    { "Factory/11 Shimmer Top.qfpreset", "92", { 50, 68, 45, 58, 0, -1.5f, -3, -1, 5.5f, -36, -32, -25, 0 } },
    { "Factory/12 Broadcast Ready.qfpreset", "92", { 45, 50, 60, 55, 2, -1, 1, 0, -1, -30, -30, -30, 0 } },
    { "Factory/13 Parallel Crush.qfpreset", "92", { 100, 30, 100, 100, 10, -12, 3, 2, 2, -42, -42, -42, 0 } },
    { "Factory/14 Lo-Fi Pump.qfpreset", "92", { 78, 90, 85, 90, 5, -3, 5, 0, -5, -22, -30, -44, 0 } },
    { "Factory/15 Scooped Mids.qfpreset", "92", { 65, 48, 70, 65, 2, -2, 4.5f, -8, 4, -26, -40, -28, 0 } },
    { "Factory/16 Snare Crack.qfpreset", "92", { 72, 5, 80, 45, 4, -3, -2, 2.5f, 3, -35, -24, -26, 0 } },
    { "Factory/17 Ambient Wash.qfpreset", "92", { 35, 95, 20, 85, 0, 1.5f, 1, 0, 2, -34, -33, -32, 0 } },
    { "Factory/18 Transient Tamer.qfpreset", "92", { 70, 8, 92, 15, 3.5f, -1.5f, 0, 0, 0, -30, -30, -30, 0 } },
    { "Factory/19 Mix Bus Magic.qfpreset", "92", { 30, 65, 48, 40, 0, 0, 0.8f, 0.3f, 0.5f, -29, -28, -27, 0 } },
    { "Factory/20 Nuclear Option.qfpreset", "92", { 100, 0, 100, 100, 12, 4.6f, 6, 6, 6, -50, -50, -50, 0 } },
    { "Factory/Sidechained.qfpreset", "65536", { 66.2f, 55.9f, 90.9f, 28.5f, 0, 9, 8, 0, -0.7f, -32.6f, -33.2f, -41, 1 } },
    { "User/Default.qfpreset", "65536", { 50, 50, 56.4f, 61.6f, 0, 0, 1.3f, 0, -1.8f, -36.5f, -32.8f, -29.4f, 0 } },
};

// Works only while Default is the last row of the table.
const FactoryPreset& defaultPreset = archivePresets[std::size (archivePresets) - 1];

// The order of the "PARAM" entries in every archive preset.
const juce::StringArray fileParameterOrder { "Depth",     "Down Amount",   "High Level",    "High Threshold",   "Input Gain",
                                             "Low Level", "Low Threshold", "Mid Level",     "Mid Threshold",    "Output Gain",
                                             "Time",      "Up Amount",     "Sidechain Ext", "Sidechain Listen", "Bypass" };

// A linear search; ids that columns lacks, namely Sidechain Listen and Bypass, give 0, meaning
// off.
float expectedValue (const FactoryPreset& preset, const juce::String& id)
{
    for (size_t column = 0; column < std::size (columns); ++column)
        if (id == columns[column])
            return preset.values[column];

    return 0.0f;
}

class FactoryPresets : public testing::Test
{
protected:
    TemporaryDataFolder dataFolder;
    const juce::File presets = dataFolder.getPresetsFolder();

    juce::Array<juce::File> allFiles() const
    {
        // Recursive, but symbolic links to folders are not followed, so files reached only through
        // a link are not listed.
        return presets.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
    }

    // Checks the preset name and all 13 table values, each within 1e-4.
    void expectDefaultPresetApplied (VexmoorAudioProcessor& processor)
    {
        EXPECT_EQ (processor.getCurrentPresetName(), "Default");

        for (const auto* id : columns)
            EXPECT_NEAR (valueOf (processor, id), expectedValue (defaultPreset, id), 1.0e-4f) << id;
    }
};

TEST_F (FactoryPresets, FirstConstructionUnpacksTheArchiveAndAppliesDefault)
{
    VexmoorAudioProcessor processor;

    // Exactly 21 presets in Factory, and in total exactly as many files as the table has rows, so
    // nothing extra is unpacked.
    EXPECT_EQ (presets.getChildFile ("Factory").findChildFiles (juce::File::findFiles, false, "*.qfpreset").size(), 21);
    EXPECT_TRUE (presets.getChildFile ("User/Default.qfpreset").existsAsFile());
    EXPECT_FALSE (presets.getChildFile ("__MACOSX").exists());
    EXPECT_EQ (allFiles().size(), static_cast<int> (std::size (archivePresets)));

    expectDefaultPresetApplied (processor);
}

// The files are the state element in the framework's default document format, with the
// names, versions, order and values of the table.
TEST_F (FactoryPresets, ArchivePresetsHoldTheirTableRows)
{
    const VexmoorAudioProcessor processor;

    for (const auto& preset : archivePresets)
    {
        SCOPED_TRACE (preset.path);
        const auto file = presets.getChildFile (preset.path);
        const auto text = file.loadFileAsString();

        // The XML declaration is followed by two CRLF line breaks and then the root tag.
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VexmoorSettings "));
        // Removing every CRLF leaves no bare LF, so every line break is CRLF.
        EXPECT_EQ (text.replace ("\r\n", "").containsChar ('\n'), false);

        const auto root = juce::parseXML (text);
        ASSERT_NE (root, nullptr);
        EXPECT_EQ (root->getTagName(), "VexmoorSettings");
        // PresetName must be the first attribute and must match the file name.
        EXPECT_EQ (root->getAttributeName (0), "PresetName");
        EXPECT_EQ (root->getStringAttribute ("PresetName"), file.getFileNameWithoutExtension());
        EXPECT_EQ (root->getStringAttribute ("Version"), preset.version);

        const auto* parameters = root->getChildByName ("Parameters");
        ASSERT_NE (parameters, nullptr);
        // Exactly 15 PARAM children, in fileParameterOrder.
        ASSERT_EQ (parameters->getNumChildElements(), fileParameterOrder.size());

        for (int index = 0; index < fileParameterOrder.size(); ++index)
        {
            const auto* param = parameters->getChildElement (index);
            const auto& id = fileParameterOrder[index];
            EXPECT_EQ (param->getTagName(), "PARAM");
            EXPECT_EQ (param->getStringAttribute ("id"), id);
            // Exact comparison after narrowing the stored double to float.
            EXPECT_EQ (static_cast<float> (param->getDoubleAttribute ("value")), expectedValue (preset, id)) << id;
        }
    }
}

TEST_F (FactoryPresets, SecondInstanceDoesNotUnpack)
{
    {
        const VexmoorAudioProcessor first;
    }

    const auto removed = presets.getChildFile ("Factory/01 Fully Funked.qfpreset");
    // Once the first instance has unpacked the set, a deleted factory preset is not brought back.
    ASSERT_TRUE (removed.deleteFile());

    const VexmoorAudioProcessor second;
    EXPECT_FALSE (removed.exists());
}

// Re-unpacking writes only what is missing: a user's changed Default survives.
TEST_F (FactoryPresets, MissingSidechainedRestoresMissingFilesButKeepsAChangedDefault)
{
    {
        const VexmoorAudioProcessor first;
    }

    const auto userDefault = presets.getChildFile ("User/Default.qfpreset");
    // The user's changed Default has Depth 11. Deleting the marker and another factory file makes
    // the next construction unpack again.
    writeText (userDefault, stateText ("VexmoorSettings", "Mine", parametersXml ({ { "Depth", "11.0" } })));
    ASSERT_TRUE (presets.getChildFile ("Factory/Sidechained.qfpreset").deleteFile());
    ASSERT_TRUE (presets.getChildFile ("Factory/07 Gentle Glue.qfpreset").deleteFile());

    VexmoorAudioProcessor second;

    EXPECT_TRUE (presets.getChildFile ("Factory/Sidechained.qfpreset").existsAsFile());
    EXPECT_TRUE (presets.getChildFile ("Factory/07 Gentle Glue.qfpreset").existsAsFile());
    // Re-unpacking left the changed Default in place, and it is the preset that gets applied.
    EXPECT_EQ (second.getCurrentPresetName(), "Mine");
    EXPECT_NEAR (valueOf (second, "Depth"), 11.0f, 1.0e-4f);
}

// The set is put in place whole or not at all, the marker last: a first run on a full disk
// leaves no preset, empty or not, and the next run completes the set.
TEST_F (FactoryPresets, FirstRunOnAFullDiskLeavesNoEmptyFileAndTheNextRunCompletesTheSet)
{
    {
        // Writes fail while this object lives.
        const ScopedFullDisk fullDisk (6000);
        const VexmoorAudioProcessor processor;
    }

    // The set goes in whole or not at all.
    EXPECT_FALSE (presets.getChildFile ("Factory/Sidechained.qfpreset").exists());
    // Not even an empty file is left behind.
    EXPECT_EQ (allFiles().size(), 0);

    // With space available again, this construction must leave the whole set and apply Default.
    VexmoorAudioProcessor processor;

    for (const auto& preset : archivePresets)
        EXPECT_GT (presets.getChildFile (preset.path).getSize(), 0) << preset.path;

    EXPECT_EQ (allFiles().size(), static_cast<int> (std::size (archivePresets)));
    expectDefaultPresetApplied (processor);
}

// Older versions left empty files, the marker among them, when the disk was full. Empty
// files are mended; a preset the user deleted or changed stays as it is once the set is
// complete.
TEST_F (FactoryPresets, EmptyFilesLeftByAFailedRunAreMended)
{
    struct Case
    {
        const char* what;
        bool markerEmpty;
    };

    for (const auto& c : { Case { "empty marker", true }, Case { "marker in place", false } })
    {
        SCOPED_TRACE (c.what);
        const TemporaryDataFolder folder;
        const auto presetsFolder = folder.getPresetsFolder();
        {
            const VexmoorAudioProcessor first;
        }

        const auto changed = presetsFolder.getChildFile ("Factory/01 Fully Funked.qfpreset");
        const auto deleted = presetsFolder.getChildFile ("Factory/07 Gentle Glue.qfpreset");
        writeText (changed, stateText ("VexmoorSettings", "Mine", {}));
        ASSERT_TRUE (deleted.deleteFile());

        for (const auto* path : { "User/Default.qfpreset", "Factory/20 Nuclear Option.qfpreset" })
            ASSERT_EQ (::truncate (presetsFolder.getChildFile (path).getFullPathName().toRawUTF8(), 0), 0);

        if (c.markerEmpty)
        {
            ASSERT_EQ (::truncate (presetsFolder.getChildFile ("Factory/Sidechained.qfpreset").getFullPathName().toRawUTF8(), 0),
                       0);
        }

        VexmoorAudioProcessor processor;

        for (const auto* path : { "User/Default.qfpreset", "Factory/20 Nuclear Option.qfpreset", "Factory/Sidechained.qfpreset" })
            EXPECT_GT (presetsFolder.getChildFile (path).getSize(), 0) << path;

        // The deleted preset returns only when the marker was empty, since an empty marker means
        // the set is treated as incomplete.
        EXPECT_EQ (deleted.exists(), c.markerEmpty);
        EXPECT_TRUE (changed.loadFileAsString().contains ("Mine"));
        expectDefaultPresetApplied (processor);
    }
}

TEST_F (FactoryPresets, FolderNamedSidechainedBlocksUnpacking)
{
    // A folder standing where the marker file belongs stops unpacking entirely, and no Default is
    // applied.
    ASSERT_TRUE (presets.getChildFile ("Factory/Sidechained.qfpreset").createDirectory());

    const VexmoorAudioProcessor processor;

    EXPECT_TRUE (allFiles().isEmpty());
    EXPECT_EQ (processor.getCurrentPresetName(), "- Init -");
}

TEST_F (FactoryPresets, LeftoverMacOsFolderIsRemovedWhenUnpacking)
{
    // A stray metadata folder of that name is removed when unpacking runs.
    writeText (presets.getChildFile ("__MACOSX/Factory/._Sidechained.qfpreset"), "metadata");

    const VexmoorAudioProcessor processor;

    EXPECT_FALSE (presets.getChildFile ("__MACOSX").exists());
}

TEST_F (FactoryPresets, DefaultPresetNeedsTheRootTagInAnyLetterCase)
{
    struct Case
    {
        const char* tag;
        const char* expectedName;
        float expectedDepth;
    };
    // The root tag is matched ignoring letter case; any other tag falls back to "- Init -" with
    // Depth 50.
    const Case cases[] = {
        { "VEXMOORsettings", "Other Case", 33.0f },
        { "SomeoneElsesSettings", "- Init -", 50.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.tag);
        const TemporaryDataFolder folder;
        const auto presetsFolder = folder.getPresetsFolder();
        // Unpacking is blocked, so the hand-written Default is the only preset file present.
        blockFactoryUnpacking (presetsFolder);
        writeText (presetsFolder.getChildFile ("User/Default.qfpreset"),
                   stateText (c.tag, "Other Case", parametersXml ({ { "Depth", "33.0" } })));

        VexmoorAudioProcessor processor;

        EXPECT_EQ (processor.getCurrentPresetName(), c.expectedName);
        EXPECT_NEAR (valueOf (processor, "Depth"), c.expectedDepth, 1.0e-4f);
    }
}

TEST_F (FactoryPresets, DefaultPresetThatIsAFolderOrUnsafeIsIgnored)
{
    struct Case
    {
        const char* what;
        bool asFolder;
        juce::String text;
    };
    // A folder, an entity-expansion document or plain text all leave the processor at "- Init -"
    // with Depth 50.
    const Case cases[] = {
        { "folder", true, {} },
        { "entity expansion", false, entityExpansionDocument() },
        { "not XML", false, "VexmoorSettings" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const TemporaryDataFolder folder;
        const auto presetsFolder = folder.getPresetsFolder();
        blockFactoryUnpacking (presetsFolder);
        const auto userDefault = presetsFolder.getChildFile ("User/Default.qfpreset");

        if (c.asFolder)
            ASSERT_TRUE (userDefault.createDirectory());
        else
            writeText (userDefault, c.text);

        VexmoorAudioProcessor processor;

        EXPECT_EQ (processor.getCurrentPresetName(), "- Init -");
        EXPECT_NEAR (valueOf (processor, "Depth"), 50.0f, 1.0e-4f);
    }
}

// An archive entry never lands outside the target folder, and existing files are kept.
TEST_F (FactoryPresets, ArchiveExtractionRefusesEntriesOutsideTheFolderAndKeepsExistingFiles)
{
    const auto target = dataFolder.getFolder().getChildFile ("Target");
    writeText (target.getChildFile ("User/Kept.qfpreset"), "user text");

    // Builds a zip in memory. Each entry's stream keeps its own copy of the text, and the builder
    // is handed the stream it writes from.
    const auto makeArchive = [] (std::initializer_list<std::pair<const char*, const char*>> entries)
    {
        juce::ZipFile::Builder builder;
        for (const auto& [path, text] : entries)
            builder.addEntry (new juce::MemoryInputStream (text, std::strlen (text), true), 9, path,
                              juce::Time::getCurrentTime());

        juce::MemoryOutputStream zip;
        EXPECT_TRUE (builder.writeToStream (zip, nullptr));
        return zip.getMemoryBlock();
    };

    // One entry that would land outside refuses the whole archive before anything is written.
    const auto hostile = makeArchive ({ { "Factory/Inside.qfpreset", "inside" },
                                        { "../Escaped.qfpreset", "outside" },
                                        { "Factory/../../AlsoEscaped.qfpreset", "outside" } });
    juce::MemoryInputStream hostileStream (hostile, false);
    // One escaping entry makes the call fail before anything is written, so not even the harmless
    // inside entry lands.
    EXPECT_FALSE (qf::extractMissingPresetFiles (hostileStream, target));
    EXPECT_FALSE (dataFolder.getFolder().getChildFile ("Escaped.qfpreset").exists());
    EXPECT_FALSE (dataFolder.getFolder().getChildFile ("AlsoEscaped.qfpreset").exists());
    EXPECT_FALSE (target.getChildFile ("Factory").exists());

    const auto plain = makeArchive ({ { "Factory/Inside.qfpreset", "inside" }, { "User/Kept.qfpreset", "archive text" } });
    juce::MemoryInputStream plainStream (plain, false);
    // A plain archive writes only the files that are missing; the existing Kept.qfpreset keeps its
    // user text.
    EXPECT_TRUE (qf::extractMissingPresetFiles (plainStream, target));
    EXPECT_EQ (target.getChildFile ("Factory/Inside.qfpreset").loadFileAsString(), "inside");
    EXPECT_EQ (target.getChildFile ("User/Kept.qfpreset").loadFileAsString(), "user text");
}

TEST_F (FactoryPresets, NoDataFolderMeansNoFileWork)
{
    // Setting the data folder variable to a relative path leaves no usable data folder, so
    // presetsFolder is empty and nothing is created under the working directory.
    setenv (qf::platform::dataFolderVariable, "relative", 1);

    const VexmoorAudioProcessor processor;

    EXPECT_EQ (processor.presetsFolder, juce::File());
    EXPECT_FALSE (juce::File::getCurrentWorkingDirectory().getChildFile ("Quillfen").exists());
    EXPECT_FALSE (presets.exists());
}
} // namespace

namespace
{
using HostileInput::OutsideFolder;

// Counts files below the folder, recursively, without following links and without counting the
// links themselves.
int countRegularFiles (const juce::File& folder)
{
    int count = 0;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        count += file.isSymbolicLink() ? 0 : 1;

    return count;
}

// Links in the preset folder, dangling or not, are never written through: the entry is
// skipped, everything else is unpacked, and nothing appears outside.
TEST_F (FactoryPresets, UnpackingNeverWritesThroughLinks)
{
    struct Case
    {
        const char* what;
        const char* linkPath;
        const char* linkTarget;
        bool targetIsFolder;
        int expectedFiles;
    };
    // The expected count is 21 when one preset path is a link, so 22 files less that one. It is 1
    // when Factory is a link, so only User/Default is a real file.
    const Case cases[] = {
        { "dangling default preset", "User/Default.qfpreset", "Default.qfpreset", false, 21 },
        { "dangling marker", "Factory/Sidechained.qfpreset", "Sidechained.qfpreset", false, 21 },
        { "factory folder", "Factory", "Factory", true, 1 },
        { "user folder", "User", "User", true, 21 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const OutsideFolder outside;
        const TemporaryDataFolder folder;
        const auto presetsFolder = folder.getPresetsFolder();
        const auto link = presetsFolder.getChildFile (c.linkPath);
        link.getParentDirectory().createDirectory();
        const auto target = outside.getFolder().getChildFile (c.linkTarget);

        if (c.targetIsFolder)
        {
            ASSERT_TRUE (target.createDirectory());
        }

        // Replaces anything already at the link path with the link.
        ASSERT_TRUE (target.createSymbolicLink (link, true));
        // The outside folder must be byte-for-byte the same afterwards.
        const auto before = outside.snapshot();

        // A second construction must also skip the link and leave the same files.
        for (int round = 0; round < 2; ++round)
        {
            VexmoorAudioProcessor processor;
            EXPECT_EQ (countRegularFiles (presetsFolder), c.expectedFiles);
            EXPECT_TRUE (link.isSymbolicLink());
        }

        EXPECT_EQ (outside.snapshot(), before);
    }
}

// A user may keep the preset folder elsewhere on purpose and link it in.
TEST_F (FactoryPresets, PresetFolderThatIsALinkIsFilled)
{
    const OutsideFolder elsewhere;
    const auto realFolder = elsewhere.getFolder().getChildFile ("Presets");
    ASSERT_TRUE (realFolder.createDirectory());
    presets.getParentDirectory().createDirectory();
    // The presets folder itself is a link to a real folder elsewhere.
    ASSERT_TRUE (realFolder.createSymbolicLink (presets, true));

    VexmoorAudioProcessor processor;

    EXPECT_TRUE (realFolder.getChildFile ("User/Default.qfpreset").existsAsFile());
    // Counted through the real folder, all 22 presets arrived through the link.
    EXPECT_EQ (realFolder.findChildFiles (juce::File::findFiles, true, "*.qfpreset").size(),
               static_cast<int> (std::size (archivePresets)));
    expectDefaultPresetApplied (processor);
}

// Hosts create instances on several threads when a project opens: each must start from
// the same complete default preset, and the folder must end up as a single unpack leaves it.
TEST_F (FactoryPresets, InstancesCreatedInParallelOnAFreshFolderAllStartFromTheDefaultPreset)
{
    constexpr int threadCount = 8;

    // Five rounds, each with a fresh folder, with eight instances constructed at once.
    for (int round = 0; round < 5; ++round)
    {
        SCOPED_TRACE (round);
        const TemporaryDataFolder folder;
        std::array<juce::String, threadCount> states;
        std::vector<std::thread> threads;

        for (int index = 0; index < threadCount; ++index)
            threads.emplace_back (
                [&states, index]
                {
                    VexmoorAudioProcessor processor;
                    // Each thread stores its processor's state text; every one must equal the
                    // first.
                    states[static_cast<size_t> (index)] = stateSnapshot (processor);
                });

        for (auto& thread : threads)
            thread.join();

        for (const auto& state : states)
            EXPECT_EQ (state, states[0]);

        EXPECT_TRUE (states[0].contains ("PresetName=\"Default\""));
        EXPECT_EQ (countRegularFiles (folder.getPresetsFolder()), static_cast<int> (std::size (archivePresets)));
    }
}

// A host and its plug-in scanner often start together: processes that do the first run into
// one fresh folder at the same moment make the same folders at once, and each must end with
// the whole set and list every program.
TEST_F (FactoryPresets, FirstRunInSeveralProcessesAtOnceGivesEachTheWholeSet)
{
    constexpr int processCount = 4;
    const juce::String expected (static_cast<int> (std::size (archivePresets)));

    for (int round = 0; round < 12; ++round)
    {
        SCOPED_TRACE (round);
        const TemporaryDataFolder folder;
        // A shared start time 300 ms ahead is passed to every helper, so their first runs start
        // together.
        const auto start = juce::Time::currentTimeMillis() + 300;
        std::vector<std::unique_ptr<juce::ChildProcess>> processes;

        for (int index = 0; index < processCount; ++index)
        {
            processes.push_back (std::make_unique<juce::ChildProcess>());
            // VEXMOOR_FIRST_RUN_HELPER is used as the helper program's path.
            ASSERT_TRUE (processes.back()->start (juce::StringArray { VEXMOOR_FIRST_RUN_HELPER, juce::String (start) }));
        }

        for (auto& process : processes)
        {
            // Each helper must print the table size, 22, as its number of programs, and exit with
            // code 0.
            EXPECT_EQ (process->readAllProcessOutput().trim(), expected);
            EXPECT_EQ (process->getExitCode(), 0u);
        }

        EXPECT_EQ (countRegularFiles (folder.getPresetsFolder()), static_cast<int> (std::size (archivePresets)));
    }
}
} // namespace
