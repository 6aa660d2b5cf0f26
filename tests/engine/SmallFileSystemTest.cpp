#include "engine/platform/AtomicFileWriter.h"
#include "tests/engine/StateTestSupport.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

namespace
{
// A memory file system of the given size mounted on the folder for the lifetime; only
// root may mount, so elsewhere the tests skip. The writer seam covers the same paths
// everywhere; this shows them on a disk that really fills up.
class ScopedSmallFileSystem final
{
public:
    ScopedSmallFileSystem (const juce::File& folder, const char* size)
        : mountPoint (folder.getFullPathName())
    {
        mounted = ::mount ("tmpfs", mountPoint.toRawUTF8(), "tmpfs", 0, (juce::String ("size=") + size).toRawUTF8()) == 0;
    }

    ~ScopedSmallFileSystem()
    {
        if (mounted)
            ::umount2 (mountPoint.toRawUTF8(), MNT_DETACH);
    }

    bool isMounted() const noexcept { return mounted; }

    bool resize (const char* size) const
    {
        return ::mount ("tmpfs", mountPoint.toRawUTF8(), "tmpfs", MS_REMOUNT, (juce::String ("size=") + size).toRawUTF8()) == 0;
    }

private:
    const juce::String mountPoint;
    bool mounted = false;

    JUCE_DECLARE_NON_COPYABLE (ScopedSmallFileSystem)
};

class SmallFileSystem : public testing::Test
{
protected:
    void SetUp() override
    {
        if (! disk.isMounted())
            GTEST_SKIP() << "mounting a file system is not permitted here";
    }

    TemporaryDataFolder dataFolder;
    ScopedSmallFileSystem disk { dataFolder.getFolder(), "16k" };
};

TEST_F (SmallFileSystem, WriteThatDoesNotFitKeepsTheOldFile)
{
    const auto file = dataFolder.getFolder().getChildFile ("Kept.qfpreset");
    const juce::MemoryBlock old (6000, true);
    ASSERT_TRUE (qf::platform::writeFileAtomically (file, old));

    const juce::MemoryBlock larger (12000, true);
    EXPECT_FALSE (qf::platform::writeFileAtomically (file, larger));

    juce::MemoryBlock after;
    ASSERT_TRUE (file.loadFileAsData (after));
    EXPECT_EQ (after, old);
    EXPECT_EQ (dataFolder.getFolder().findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}

TEST_F (SmallFileSystem, FirstRunThatDoesNotFitIsCompletedOnceThereIsSpace)
{
    const auto presets = dataFolder.getPresetsFolder();
    {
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
