/*
 * Mounts a 16k memory file system over a temporary data folder and checks what happens when writes
 * run out of room. An atomic write that cannot fit leaves the old file alone. A processor that
 * cannot unpack its factory presets on first run leaves no files behind, and a later processor
 * finishes the set once the disk is enlarged. Both tests are skipped when mounting is refused.
 */
#include "engine/platform/AtomicFileWriter.h"
#include "tests/engine/StateTestSupport.h"
#include "tests/support/ScopedMemoryFileSystem.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
class SmallFileSystem : public testing::Test
{
protected:
    void SetUp() override
    {
        if (! disk.isMounted())
            GTEST_SKIP() << "mounting a file system is not permitted here";
    }

    // The writer seam covers the same paths everywhere; this shows them on a disk that
    // really fills up.
    TemporaryDataFolder dataFolder;
    // Declared after dataFolder, so the folder exists when the disk is mounted over it.
    ScopedMemoryFileSystem disk { dataFolder.getFolder(), "16k" };
};

TEST_F (SmallFileSystem, WriteThatDoesNotFitKeepsTheOldFile)
{
    const auto file = dataFolder.getFolder().getChildFile ("Kept.qfpreset");
    const juce::MemoryBlock old (6000, true);
    ASSERT_TRUE (qf::platform::writeFileAtomically (file, old));

    const juce::MemoryBlock larger (12000, true);
    // 12000 bytes alone would fit in 16k but not beside the 6000 still there, so this write must
    // fail.
    EXPECT_FALSE (qf::platform::writeFileAtomically (file, larger));

    juce::MemoryBlock after;
    ASSERT_TRUE (file.loadFileAsData (after));
    EXPECT_EQ (after, old);
    // Exactly one file means no temporary was left behind by the failed write.
    EXPECT_EQ (dataFolder.getFolder().findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

TEST_F (SmallFileSystem, FirstRunThatDoesNotFitIsCompletedOnceThereIsSpace)
{
    const auto presets = dataFolder.getPresetsFolder();
    {
        // Scoped so the first processor is gone before the disk grows and the second one starts.
        const VexmoorAudioProcessor first;
    }

    // The set goes in whole or not at all, and no temporary file stays.
    EXPECT_EQ (presets.findChildFiles (juce::File::findFiles, true, "*").size(), 0);

    ASSERT_TRUE (disk.resize ("1m"));
    const VexmoorAudioProcessor second;

    EXPECT_TRUE (presets.getChildFile ("Factory/Sidechained.qfpreset").existsAsFile());
    EXPECT_EQ (presets.getChildFile ("Factory").findChildFiles (juce::File::findFiles, false, "*.qfpreset").size(), 21);
    EXPECT_EQ (second.getCurrentPresetName(), "Default");
}
} // namespace
