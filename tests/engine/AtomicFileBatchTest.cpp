#include "engine/platform/AtomicFileBatch.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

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
    static juce::MemoryBlock bytes (const char* text) { return { text, std::strlen (text) }; }

    // Every entry below the folder, with a file's content.
    juce::StringArray snapshot() const
    {
        juce::StringArray entries;

        for (const auto& file :
             folder.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
            entries.add (file.getRelativePathFrom (folder) +
                         (file.existsAsFile() && ! file.isSymbolicLink() ? ": " + file.loadFileAsString() : juce::String()));

        entries.sort (true);
        return entries;
    }

    TemporaryDataFolder dataFolder;
    const juce::File folder = dataFolder.getFolder();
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
        { "a folder made at the later target", [] (const juce::File& later) { ASSERT_TRUE (later.createDirectory()); } },
        { "a link made at the later target", [] (const juce::File& later)
          { ASSERT_TRUE (later.getSiblingFile ("First.qfpreset").createSymbolicLink (later, true)); } },
#if ! JUCE_WINDOWS
        { "the later target made read-only",
          [] (const juce::File& later)
          {
              ASSERT_TRUE (later.replaceWithText ("old later"));
              ASSERT_EQ (::chmod (later.getFullPathName().toRawUTF8(), 0444), 0);
          } },
#endif
        { "the later target's temporary file removed",
          [] (const juce::File& later)
          {
              for (const auto& file : later.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".qf-*"))
                  ASSERT_TRUE (file.deleteFile());
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto first = folder.getChildFile ("First.qfpreset");
        const auto later = folder.getChildFile ("Sub/Later.qfpreset");
        ASSERT_TRUE (first.replaceWithText ("old first"));
        ASSERT_TRUE (later.getParentDirectory().createDirectory());

        {
            qf::platform::AtomicFileBatch batch;
            ASSERT_TRUE (batch.add (first, bytes ("new first")));
            ASSERT_TRUE (batch.add (later, bytes ("new later")));
            c.block (later);
            const auto before = snapshot();

            EXPECT_FALSE (batch.commit());
            EXPECT_EQ (snapshot(), before);
        }

        EXPECT_EQ (first.loadFileAsString(), "old first");
        EXPECT_TRUE (folder.findChildFiles (juce::File::findFiles, true, ".qf-*").isEmpty());

#if ! JUCE_WINDOWS
        ::chmod (later.getFullPathName().toRawUTF8(), 0644);
#endif
        ASSERT_TRUE (first.deleteFile());
        ASSERT_TRUE (later.getParentDirectory().deleteRecursively());
    }
}

TEST_F (AtomicFileBatchTest, ReplacesRegularFilesAndFillsMissingOnes)
{
    const auto existing = folder.getChildFile ("Existing.qfpreset");
    const auto missing = folder.getChildFile ("Sub/Missing.qfpreset");
    ASSERT_TRUE (existing.replaceWithText ("old"));
    ASSERT_TRUE (missing.getParentDirectory().createDirectory());

    qf::platform::AtomicFileBatch batch;
    ASSERT_TRUE (batch.add (existing, bytes ("new")));
    ASSERT_TRUE (batch.add (missing, bytes ("filled")));

    EXPECT_TRUE (batch.commit());
    EXPECT_EQ (snapshot(), juce::StringArray ({ "Existing.qfpreset: new", "Sub", "Sub/Missing.qfpreset: filled" }));
}
} // namespace
