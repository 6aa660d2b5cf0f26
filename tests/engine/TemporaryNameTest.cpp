/*
 * Checks that temporary names stay short enough for a target whose name sits at the 255-byte
 * limit. It covers the siblings themselves, an atomic write, and unpacking an archive entry with
 * such a name. Each test works in a fresh temporary data folder.
 */
#include "engine/presetfiles/PresetArchive.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/TemporarySibling.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
// A file name at the file system's limit of 255 bytes must be writable: whatever is written
// first under a temporary name has a short one.
class TemporaryName : public testing::Test
{
protected:
    // 60 four-byte emoji and the preset extension: 249 bytes; padded to 255.
    const juce::String longName = juce::String::repeatedString (juce::String::charToString (0x1f3b8), 60) + "xxxxxx.qfpreset";
    TemporaryDataFolder dataFolder;
};

TEST_F (TemporaryName, SiblingsAreHiddenShortUniqueAndBesideTheTarget)
{
    // Guards the setup: the name must sit exactly at the limit for the rest to mean anything.
    ASSERT_EQ (longName.getNumBytesAsUTF8(), 255u);
    const auto target = dataFolder.getFolder().getChildFile (longName);
    const auto first = qf::platform::makeTemporarySibling (target);
    const auto second = qf::platform::makeTemporarySibling (target);

    for (const auto& sibling : { first, second })
    {
        EXPECT_EQ (sibling.getParentDirectory(), target.getParentDirectory());
        EXPECT_TRUE (sibling.getFileName().startsWithChar ('.'));
        // A sibling's name must not grow with the target's: at most 48 bytes beside a 255-byte
        // target.
        EXPECT_LE (sibling.getFileName().getNumBytesAsUTF8(), 48u) << sibling.getFileName();
    }

    // Two calls for the same target give different names.
    EXPECT_NE (first, second);
}

TEST_F (TemporaryName, AtomicWriteTakesANameAtTheLimit)
{
    const auto target = dataFolder.getFolder().getChildFile (longName);
    ASSERT_TRUE (qf::platform::writeFileAtomically (target, juce::MemoryBlock ("new", 3)));
    EXPECT_EQ (target.loadFileAsString(), "new");
    // Only the target is left in the folder; no temporary remains beside it.
    EXPECT_EQ (dataFolder.getFolder().getNumberOfChildFiles (juce::File::findFiles), 1);
}

TEST_F (TemporaryName, ArchiveEntriesTakeANameAtTheLimit)
{
    juce::MemoryOutputStream zip;
    {
        juce::ZipFile::Builder builder;
        // The entry carries the long name at the root of the archive.
        builder.addEntry (new juce::MemoryInputStream ("entry", 5, false), 0, longName, juce::Time::getCurrentTime());
        ASSERT_TRUE (builder.writeToStream (zip, nullptr));
    }

    juce::MemoryInputStream archive (zip.getData(), zip.getDataSize(), false);
    const auto target = dataFolder.getFolder().getChildFile ("Unpacked");
    // Unpacking into a new folder must write the entry under its full long name.
    ASSERT_TRUE (qf::extractMissingPresetFiles (archive, target));
    EXPECT_EQ (target.getChildFile (longName).loadFileAsString(), "entry");
    EXPECT_EQ (target.getNumberOfChildFiles (juce::File::findFiles), 1);
}
} // namespace
