/*
 * Builds trees of files under a temporary presets folder and backdates them with utimensat. It
 * then checks removeStaleTemporaries against sorted snapshots of the whole data folder taken
 * before and after the sweep. The sweep takes depth and name limits plus a stop callback, and
 * reports how many names it looked at and how many files it removed. Further tests check that
 * constructing a processor sets off the shared sweeper, and that each name makeTemporarySibling
 * produces is one isTemporarySiblingName accepts. The POSIX calls keep all of it off Windows.
 */
#include "engine/platform/StaleTemporaries.h"
#include "engine/platform/TemporarySibling.h"
#include "engine/presetfiles/StaleTemporarySweeper.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>

namespace
{
// The temporary files that writes cut short by a dead process left are removed once stale;
// nothing else is: not a fresh one, not a name that merely looks alike, not a link, not a
// folder, nothing beyond the folders the browser shows.
class StaleTemporaries : public testing::Test
{
protected:
    // Sets the modification time of the name itself, a link's own included.
    static void makeOld (const juce::File& file, juce::RelativeTime age)
    {
        // Whole seconds are enough: dividing the milliseconds truncates, so a two-hour age lands
        // within a second of two hours.
        const auto seconds = static_cast<time_t> ((juce::Time::getCurrentTime() - age).toMilliseconds() / 1000);
        const timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
        // A failed ASSERT here ends only this helper; the calling test carries on.
        ASSERT_EQ (::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, AT_SYMLINK_NOFOLLOW), 0)
            << file.getFullPathName();
    }

    juce::File writeOld (const juce::String& path, juce::RelativeTime age = juce::RelativeTime::hours (2.0)) const
    {
        const auto file = presets.getChildFile (path);
        EXPECT_TRUE (file.getParentDirectory().createDirectory());
        EXPECT_TRUE (file.replaceWithText ("content"));
        makeOld (file, age);
        return file;
    }

    // Every entry below the data folder, links shown with their targets.
    juce::StringArray snapshot() const
    {
        const auto& root = dataFolder.getFolder();
        juce::StringArray entries;

        // Links are not followed, so a linked folder's contents are not listed under the data
        // folder.
        for (const auto& file :
             root.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            entries.add (file.getRelativePathFrom (root) +
                         (file.isSymbolicLink() ? " -> " + file.getNativeLinkedTarget() : juce::String()));

        entries.sort (true);
        return entries;
    }

    static qf::platform::StaleTemporaryLimits limitsToDepth (int depth)
    {
        // Only the depth is set; the name limit keeps whatever StaleTemporaryLimits starts with.
        qf::platform::StaleTemporaryLimits limits;
        limits.maxFolderDepth = depth;
        return limits;
    }

    TemporaryDataFolder dataFolder;
    const juce::File presets = dataFolder.getPresetsFolder();
    const juce::File outside = dataFolder.getFolder().getChildFile ("Outside");
    const std::function<bool()> never = [] { return false; };
};

TEST_F (StaleTemporaries, OnlyStaleTemporariesOfTheWriterAreRemoved)
{
    // The stale names cover the smallest and largest fields accepted and a file three folders
    // down, the deepest a limit of 3 reaches.
    const juce::StringArray stale { ".qf-0-0.tmp", ".qf-ffffffffffffffff-4294967295.tmp", "A/.qf-1a2b-7.tmp",
                                    "A/B/C/.qf-c0ffee-12.tmp" };

    for (const auto& name : stale)
        writeOld (name);

    writeOld ("Lead.qfpreset");
    writeOld ("A/B/C/Deep.qfpreset");
    // A 50-minute-old and a brand-new temporary must stay, so staleness begins past 50 minutes and
    // no later than two hours.
    writeOld (".qf-abc-1.tmp", juce::RelativeTime::minutes (50.0));
    writeOld ("A/.qf-abc-2.tmp", juce::RelativeTime());

    // Each lookalike breaks one rule of the name: letter case, non-hex digits, an empty, extra or
    // signed field, too many digits, or text before or after it.
    for (const auto* lookalike : { ".hidden", ".qf-ABC-1.tmp", ".qf-xyz-1.tmp", ".qf--1.tmp", ".qf-abc-.tmp", ".qf-abc1.tmp",
                                   ".qf-abc-1.tmp.bak", ".qf-abc-1.tmpx", "x.qf-abc-1.tmp", "qf-abc-1.tmp", ".qf-abc-1-2.tmp",
                                   ".qf-abc-12345678901.tmp", ".qf-fffffffffffffffff-1.tmp", ".qf-abc-1.TMP", ".qf-abc--1.tmp" })
        writeOld (lookalike);

    // Beyond the folders the browser shows, inside a hidden folder, behind links and a folder
    // named as a temporary file.
    writeOld ("A/B/C/D/.qf-abc-3.tmp");
    writeOld (".git/.qf-abc-4.tmp");
    writeOld (".qf-abc-5.tmp/.qf-abc-6.tmp");
    // The folder itself is aged too, so only its being a folder keeps it.
    makeOld (presets.getChildFile (".qf-abc-5.tmp"), juce::RelativeTime::hours (2.0));

    ASSERT_TRUE (outside.getChildFile ("Folder").createDirectory());
    ASSERT_TRUE (outside.getChildFile (".qf-abc-7.tmp").replaceWithText ("outside"));
    makeOld (outside.getChildFile (".qf-abc-7.tmp"), juce::RelativeTime::hours (2.0));
    ASSERT_TRUE (outside.getChildFile ("Folder/.qf-abc-8.tmp").replaceWithText ("outside"));
    makeOld (outside.getChildFile ("Folder/.qf-abc-8.tmp"), juce::RelativeTime::hours (2.0));
    // The link is created in the presets folder as .qf-abc-9.tmp and points at a file outside;
    // aging it touches the link, not its target.
    ASSERT_TRUE (outside.getChildFile (".qf-abc-7.tmp").createSymbolicLink (presets.getChildFile (".qf-abc-9.tmp"), true));
    makeOld (presets.getChildFile (".qf-abc-9.tmp"), juce::RelativeTime::hours (2.0));
    // A link to an outside folder that holds a stale-looking temporary, which the sweep must not
    // enter.
    ASSERT_TRUE (outside.getChildFile ("Folder").createSymbolicLink (presets.getChildFile ("Linked"), true));

    auto expected = snapshot();
    for (const auto& name : stale)
        expected.removeString (presets.getChildFile (name).getRelativePathFrom (dataFolder.getFolder()));

    // Expected is everything minus exactly the four stale files, and the count must match.
    const auto result = qf::platform::removeStaleTemporaries (presets, limitsToDepth (3), never);

    EXPECT_EQ (snapshot(), expected);
    EXPECT_EQ (result.filesRemoved, stale.size());
}

TEST_F (StaleTemporaries, ASweepLooksAtNoMoreNamesThanAllowedAndStopsWhenAsked)
{
    for (int index = 0; index < 10; ++index)
        writeOld (".qf-abc-" + juce::String (index) + ".tmp");

    auto limits = limitsToDepth (3);
    // With ten candidates and a cap of four, the sweep stops after four names and removes all
    // four.
    limits.maxNames = 4;
    const auto bounded = qf::platform::removeStaleTemporaries (presets, limits, never);
    EXPECT_EQ (bounded.namesLookedAt, 4);
    EXPECT_EQ (bounded.filesRemoved, 4);

    const auto stopped = qf::platform::removeStaleTemporaries (presets, limitsToDepth (3), [] { return true; });
    EXPECT_EQ (stopped.filesRemoved, 0);
    // Ten written, four removed by the capped sweep and none by the stopped one: six left.
    EXPECT_EQ (presets.findChildFiles (juce::File::findFiles, false, ".qf-*").size(), 6);
}

// The first instance of a process sweeps its preset folder off the constructing thread.
TEST_F (StaleTemporaries, TheFirstInstanceSweepsThePresetFolder)
{
    const auto staleFile = writeOld ("User/Pack/.qf-dead-1.tmp");
    const auto freshFile = writeOld ("User/Pack/.qf-a11e-2.tmp", juce::RelativeTime());

    const VexmoorAudioProcessor processor;
    // While the processor holds the shared sweeper this pointer yields that same instance, so the
    // wait below covers the sweep the processor started.
    const juce::SharedResourcePointer<qf::StaleTemporarySweeper> sweeper;
    ASSERT_TRUE (sweeper->waitUntilIdle (60000));

    EXPECT_FALSE (staleFile.exists());
    EXPECT_TRUE (freshFile.existsAsFile());
    // The preset the processor writes on first run survives the sweep.
    EXPECT_TRUE (presets.getChildFile ("User/Default.qfpreset").existsAsFile());
}

TEST_F (StaleTemporaries, EveryNameTheWriterMakesIsRecognised)
{
    for (int round = 0; round < 1000; ++round)
    {
        // Ties the generator's format to the recogniser: any of the 1000 generated names the sweep
        // would reject fails here, with the name shown.
        const auto name = qf::platform::makeTemporarySibling (presets.getChildFile ("Lead.qfpreset")).getFileName();
        ASSERT_TRUE (qf::platform::isTemporarySiblingName (name.toRawUTF8())) << name;
    }
}
} // namespace
#endif
