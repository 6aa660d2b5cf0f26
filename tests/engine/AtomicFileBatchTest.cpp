/*
 * Tests qf::platform::AtomicFileBatch, which collects target files and new bytes through add and
 * writes them on commit. The fixture adds two targets: an existing file, and a missing file in its
 * own subfolder. Each case then blocks the later target. Commit must fail, and snapshot must show
 * the folder tree unchanged, with no .qf-* file left after the batch is gone. A second test shows
 * a good commit replacing the first file and creating the second.
 */
#include "engine/platform/AtomicFileBatch.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#if ! JUCE_WINDOWS
#include <sys/stat.h>
#endif

namespace
{
// A batch whose later target cannot be replaced renames nothing: the earlier targets keep
// their content and no temporary file is left.
class AtomicFileBatchTest : public testing::Test
{
protected:
    // Copies the text without its terminating null, so the file holds exactly these characters.
    static juce::MemoryBlock bytes (const char* text) { return { text, std::strlen (text) }; }

    // Every entry below the folder, with a file's content.
    juce::StringArray snapshot() const
    {
        juce::StringArray entries;

        // Links are listed but not followed, and only regular non-link files add their content. A
        // link or folder at the later target therefore shows as a bare name.
        for (const auto& file :
             folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            entries.add (file.getRelativePathFrom (folder) +
                         (file.existsAsFile() && ! file.isSymbolicLink() ? ": " + file.loadFileAsString() : juce::String()));

        // Sorted so two snapshots compare equal whatever order the directory listing returns.
        entries.sort (true);
        return entries;
    }

    // The first target holds a file, the later one is missing from a folder of its own.
    void addBoth (qf::platform::AtomicFileBatch& batch) const
    {
        ASSERT_TRUE (first.replaceWithText ("old first"));
        // Only the subfolder is made here; the later file stays missing until a case or the commit
        // puts something there.
        ASSERT_TRUE (later.getParentDirectory().createDirectory());
        ASSERT_TRUE (batch.add (first, bytes ("new first")));
        ASSERT_TRUE (batch.add (later, bytes ("new later")));
    }

    TemporaryDataFolder dataFolder;
    const juce::File folder = dataFolder.getFolder();
    const juce::File first = folder.getChildFile ("First.qfpreset");
    const juce::File later = folder.getChildFile ("Sub/Later.qfpreset");
};

TEST_F (AtomicFileBatchTest, ALaterTargetThatCannotBeReplacedStopsTheBatchBeforeAnyRename)
{
    struct Case
    {
        const char* what;
        // Called after both files were added, before the commit.
        std::function<void (const juce::File& later)> block;
    };
    const Case cases[] = {
        { "a folder made at the later target", [] (const juce::File& target) { ASSERT_TRUE (target.createDirectory()); } },
        { "a link made at the later target", [] (const juce::File& target)
          { ASSERT_TRUE (target.getParentDirectory().getSiblingFile ("First.qfpreset").createSymbolicLink (target, true)); } },
#if ! JUCE_WINDOWS
        { "the later target made read-only",
          [] (const juce::File& target)
          {
              // Content is written first so chmod has a file to act on; 0444 leaves no write bit
              // for anyone.
              ASSERT_TRUE (target.replaceWithText ("old later"));
              ASSERT_EQ (::chmod (target.getFullPathName().toRawUTF8(), 0444), 0);
          } },
#endif
        { "the later target's temporary file removed",
          [] (const juce::File& target)
          {
              // Deletes every .qf-* file in the later target's folder, which the case takes to be
              // the temporary file the batch prepared for it.
              for (const auto& file : target.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".qf-*"))
                  ASSERT_TRUE (file.deleteFile());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        {
            // Scoped so the batch is destroyed before the checks after this block, which then also
            // cover what its destruction leaves behind.
            qf::platform::AtomicFileBatch batch;
            addBoth (batch);
            c.block (later);
            // Taken after the case's change, so that change counts as part of the state commit
            // must leave untouched.
            const auto before = snapshot();

            EXPECT_FALSE (batch.commit());
            EXPECT_EQ (snapshot(), before);
        }

        EXPECT_EQ (first.loadFileAsString(), "old first");
        EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, true, ".qf-*").isEmpty());

#if ! JUCE_WINDOWS
        ::chmod (later.getFullPathName().toRawUTF8(), 0644);
#endif
        // Removing the first file and the whole subfolder, with whatever the case made there, lets
        // the next case start from the same empty folder.
        ASSERT_TRUE (first.deleteFile());
        ASSERT_TRUE (later.getParentDirectory().deleteRecursively());
    }
}

TEST_F (AtomicFileBatchTest, ReplacesRegularFilesAndFillsMissingOnes)
{
    qf::platform::AtomicFileBatch batch;
    addBoth (batch);

    EXPECT_TRUE (batch.commit());
    // Sub shows as its own entry because snapshot lists folders too, without content.
    EXPECT_EQ (snapshot(), juce::StringArray ({ "First.qfpreset: new first", "Sub", "Sub/Later.qfpreset: new later" }));
}
} // namespace
