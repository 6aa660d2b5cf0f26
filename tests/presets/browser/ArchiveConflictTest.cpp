/*
 * Runs the preset archive extractor over small ZIPs into a Presets folder that already holds an
 * obstacle, with replacing on and off. The fixture's snapshot lists everything under the temporary
 * data folder, so comparing snapshots before and after shows exactly what an extraction wrote.
 * extract builds each archive with makeZip and hands it to qf::extractPresetArchive. Each case
 * builds the folder, the user's Lead preset and the obstacle afresh, and deletes both folders at
 * the end.
 */
#include "engine/presetfiles/PresetArchive.h"
#include "tests/presets/browser/ArchiveMaking.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <functional>

// Entries against what the folder already holds: an import (which replaces files) refuses an
// archive that finds a file where it needs a folder or anything but a regular file where it
// needs a file, before anything is written; the first run passes such entries over and takes
// the rest.
namespace
{
class ArchiveConflict : public testing::Test
{
protected:
    // Every entry below the data folder: a folder, a link with its target, or a file with its
    // content, hidden ones (temporary files) included.
    juce::StringArray snapshot() const
    {
        const auto& root = dataFolder.getFolder();
        juce::StringArray entries;

        // Links are listed without being followed, so a link is recorded as a link and what it
        // points to is not walked through it.
        for (const auto& file :
             root.findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no))
        {
            const auto name = file.getRelativePathFrom (root);

            // The link test comes first, so a link is recorded with its target rather than as a
            // folder or a file.
            if (file.isSymbolicLink())
                entries.add (name + " -> " + file.getNativeLinkedTarget());
            else if (file.isDirectory())
                entries.add (name + "/");
            else
                entries.add (name + ": " + file.loadFileAsString());
        }

        // Sorting keeps the comparison independent of the order in which the file system lists
        // entries.
        entries.sort (true);
        return entries;
    }

    bool extract (const ArchiveEntries& entries, bool replacing) const
    {
        qf::PresetArchiveOptions options;
        options.replaceExistingFiles = replacing;
        // The stream keeps its own copy of the temporary block that makeZip returns.
        juce::MemoryInputStream stream (makeZip (entries), true);
        return qf::extractPresetArchive (stream, folder, options);
    }

    TemporaryDataFolder dataFolder;
    // Neither folder exists until a case creates it.
    const juce::File folder = dataFolder.getFolder().getChildFile ("Presets");
    const juce::File outside = dataFolder.getFolder().getChildFile ("Outside");
};

TEST_F (ArchiveConflict, SomethingInTheWayRefusesAnImportWholeAndIsPassedOverOnTheFirstRun)
{
    struct Case
    {
        const char* what;
        std::function<void (const juce::File& folder, const juce::File& outside)> makeObstacle;
        const char* entryName;
    };
    // createSymbolicLink places a link at its argument, pointing at the file it is called on. So
    // Presets/L.qfpreset and Presets/D point out of the folder, and Gone.qfpreset is never
    // created, which leaves that link dangling.
    const Case cases[] = {
        { "a file where a folder is needed",
          [] (const juce::File& in, const juce::File&) { in.getChildFile ("X").replaceWithText ("file"); }, "X/y.qfpreset" },
        { "a file two folders up",
          [] (const juce::File& in, const juce::File&) { in.getChildFile ("X").replaceWithText ("file"); }, "X/Z/y.qfpreset" },
        { "a folder where a file is needed",
          [] (const juce::File& in, const juce::File&) { in.getChildFile ("X/kept.qfpreset").create(); }, "X" },
        { "a link to a file where a file is needed",
          [] (const juce::File& in, const juce::File& out)
          {
              out.getChildFile ("Linked.qfpreset").replaceWithText ("outside");
              out.getChildFile ("Linked.qfpreset").createSymbolicLink (in.getChildFile ("L.qfpreset"), true);
          },
          "L.qfpreset" },
        { "a dangling link where a file is needed",
          [] (const juce::File& in, const juce::File& out)
          { out.getChildFile ("Gone.qfpreset").createSymbolicLink (in.getChildFile ("L.qfpreset"), true); },
          "L.qfpreset" },
        { "a link to a folder where a folder is needed",
          [] (const juce::File& in, const juce::File& out)
          {
              out.getChildFile ("Folder").createDirectory();
              out.getChildFile ("Folder").createSymbolicLink (in.getChildFile ("D"), true);
          },
          "D/y.qfpreset" },
    };

    for (const auto& c : cases)
    {
        for (const bool replacing : { true, false })
        {
            SCOPED_TRACE (juce::String (c.what) + (replacing ? ", importing" : ", first run"));
            ASSERT_TRUE (folder.createDirectory());
            ASSERT_TRUE (folder.getChildFile ("Lead.qfpreset").replaceWithText ("the user's own"));
            ASSERT_TRUE (outside.createDirectory());
            c.makeObstacle (folder, outside);
            const auto before = snapshot();

            // Lead.qfpreset would replace the user's file, New.qfpreset is new, and the third
            // entry meets the obstacle.
            const auto taken =
                extract ({ { "Lead.qfpreset", "archive" }, { "New.qfpreset", "new" }, { c.entryName, "entry" } }, replacing);

            // An import changes nothing, so the user's Lead keeps its text. On the first run only
            // New is added, since Lead already exists and the obstacle's entry is passed over.
            auto expected = before;

            if (! replacing)
            {
                expected.add ("Presets/New.qfpreset: new");
                expected.sort (true);
            }

            // extract returns true only on the first run, which takes the other entries.
            EXPECT_EQ (taken, ! replacing);
            EXPECT_EQ (snapshot(), expected);

            // Removing both folders lets the next case, and the other mode of this one, start from
            // nothing.
            ASSERT_TRUE (folder.deleteRecursively());
            ASSERT_TRUE (outside.deleteRecursively());
        }
    }
}
} // namespace
