/*
 * Tests the size, depth and file-type limits on preset zip archives in both directions. Two
 * helpers make costly inputs cheaply: a file stretched by truncate, and a FIFO from mkfifo. The
 * fixture adds paths under Desktop in the data folder for chosen files, and a sorted list of a
 * zip's entry names. Import cases check that a huge file, a pipe or a too-deep archive is refused
 * with nothing written. Export cases check that planFolderArchive applies qf::ZipArchiveLimits,
 * that an accepted archive extracts back to the same files, and that writeFolderArchive fails and
 * leaves nothing when the source changes between plan and write.
 */
#include "engine/presetfiles/PresetArchive.h"
#include "presets/library/PresetExport.h"
#include "presets/library/PresetImport.h"
#include "tests/presets/browser/ArchiveMaking.h"
#include "tests/presets/browser/CommandsFixture.h"

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Large files are sparse and pipes are made at test time: neither costs disk space, and a
// pipe that were opened for reading would block the test for good.
juce::File makeSparseFile (const juce::File& file, juce::int64 size)
{
    // The parent is made first because both create() and truncate need the directory to exist.
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (file.create());
    // Extending an empty file with truncate writes no data, so the size is reported without the
    // bytes being stored on file systems that keep holes.
    EXPECT_EQ (::truncate (file.getFullPathName().toRawUTF8(), size), 0);
    return file;
}

juce::File makePipe (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    // Mode 0600 gives only the owner read and write. mkfifo fails if the path already exists, so a
    // caller replacing a file must delete it first.
    EXPECT_EQ (::mkfifo (file.getFullPathName().toRawUTF8(), 0600), 0);
    return file;
}

// The left operand is 64-bit because 5 << 30 in int would overflow; the value is 5 * 2^30 =
// 5368709120 bytes.
constexpr juce::int64 fiveGigabytes = 5LL << 30;

class PresetArchiveLimits : public CommandsFixture
{
protected:
    juce::File outsideFile (const juce::String& name) const
    {
        // Chosen archives and export sources live here, so checks on the preset folder see only
        // what an import writes.
        return dataFolder.getFolder().getChildFile ("Desktop").getChildFile (name);
    }

    juce::StringArray entryNames (const juce::File& archive) const
    {
        juce::ZipFile zip (archive);
        juce::StringArray names;

        for (int index = 0; index < zip.getNumEntries(); ++index)
            names.add (zip.getEntry (index)->filename);

        // The names are sorted ignoring case, so comparisons do not depend on the order of entries
        // in the zip.
        names.sort (true);
        return names;
    }
};

// An archive is refused by its size before it is read, and a pipe is never opened.
TEST_F (PresetArchiveLimits, ImportRefusesAHugeArchiveAndAPipeWithoutReadingThem)
{
    makeCommandBrowser();

    // Both files are made when the list is built, before the first pass, and the import is tried
    // directly and then through the button.
    for (const auto& chosen : { makeSparseFile (outsideFile ("Huge.zip"), fiveGigabytes), makePipe (outsideFile ("Pipe.zip")) })
    {
        SCOPED_TRACE (chosen.getFileName());
        // The direct call must return failed, not a partial result, for both the sparse file and
        // the pipe.
        EXPECT_EQ (presetImport::importFile (chosen, folder, browser->getLibrary()), presetImport::ImportResult::failed);

        press (importButton);
        desktop.choose (chosen);
        // An import would unpack into a folder named after the archive without its extension (Huge
        // or Pipe), so its absence shows that nothing was unpacked.
        EXPECT_FALSE (folder.getChildFile (chosen.getFileNameWithoutExtension()).exists());
    }
}

// The columns show presets down to the third folder below the preset folder; an archive
// that would put one deeper is refused whole, before any deep folder is made.
TEST_F (PresetArchiveLimits, ImportRefusesFoldersDeeperThanTheBrowserShows)
{
    makeCommandBrowser();
    const auto user = folder.getChildFile ("User");
    ASSERT_TRUE (user.createDirectory());

    struct Case
    {
        const char* what;
        juce::String entryName;
        bool imported;
    };

    // Pack lies in User: two folders below the preset folder.
    const Case cases[] = {
        { "third folder", "A/Shown.qfpreset", true },
        { "fourth folder", "A/B/Hidden.qfpreset", false },
        { "506 folders", juce::String::repeatedString ("d/", 506) + "x.qfpreset", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Every case reuses the name Pack.zip and adds Top.qfpreset beside the case's entry, so a
        // partial import would leave Top behind.
        const auto chosen =
            writeBlock (outsideFile ("Pack.zip"), makeZip ({ { "Top.qfpreset", "top" }, { c.entryName, "deep" } }));

        // The result is compared as a bool, so any outcome other than imported counts as a
        // refusal.
        EXPECT_EQ (presetImport::importFile (chosen, user, browser->getLibrary()) == presetImport::ImportResult::imported,
                   c.imported);
        // Top sits one level above the deep entry, and it must also be missing on refusal; this
        // shows that the whole archive is refused, not just the deep entry.
        EXPECT_EQ (user.getChildFile ("Pack/Top.qfpreset").existsAsFile(), c.imported);
        EXPECT_EQ (user.getChildFile ("Pack").getChildFile (c.entryName).existsAsFile(), c.imported);
        EXPECT_EQ (user.getChildFile ("Pack").exists(), c.imported);
        // The Pack folder is removed so that the next case starts with an empty User folder.
        user.getChildFile ("Pack").deleteRecursively();
    }
}

TEST_F (PresetArchiveLimits, ExportTakesOnlyRegularFilesAndAPipeDoesNotBlock)
{
    // The preset and the pipe are written before the browser is made, so its tree already holds
    // both.
    writePreset ("User/A.qfpreset", "A");
    makePipe (folder.getChildFile ("User/Pipe.qfpreset"));
    makeCommandBrowser();
    browser->setSelectedPath (folder.getChildFile ("User").getFullPathName());

    press (exportButton);
    const auto destination = outsideFile ("Chosen");
    ASSERT_TRUE (destination.createDirectory());
    // The chooser is given a folder; the archive inside it is named after the selected folder,
    // User.
    desktop.choose (destination);

    // Only the regular file is packed; if the pipe were read, the export would block here instead
    // of finishing.
    EXPECT_EQ (entryNames (destination.getChildFile ("User.zip")), juce::StringArray ({ "A.qfpreset" }));
}

// What an export writes, an import takes back whole; what it would not take is not written.
TEST_F (PresetArchiveLimits, ExportRefusesWhatAnImportWouldRefuse)
{
    struct Case
    {
        const char* what;
        std::function<void (const juce::File&)> fill;
        // Limits are set by brace order: each case names the limit it tightens and leaves later
        // fields at their defaults.
        qf::ZipArchiveLimits limits;
        bool exported;
    };

    const auto writeThree = [] (const juce::File& source)
    {
        for (const auto* name : { "A.qfpreset", "B.qfpreset", "Sub/C.qfpreset" })
        {
            source.getChildFile (name).getParentDirectory().createDirectory();
            EXPECT_TRUE (source.getChildFile (name).replaceWithText (presetText ("VexmoorSettings", name, 10.0f)));
        }
    };

    // Every refusing case must fail at planning or at writing, and must leave no archive file.
    const Case cases[] = {
        { "within the limits", writeThree, {}, true },
        { "more files than entries allowed", writeThree, { 2 }, false },
        { "more bytes than an import unpacks", writeThree, { 16, 100 }, false },
        { "a name longer than an import takes", writeThree, { 16, 1 << 20, 8 }, false },
        { "a directory larger than an import reads", writeThree, { 16, 1 << 20, 1024, 80 << 20, 64 }, false },
        { "an empty file, which is no preset",
          [&writeThree] (const juce::File& source)
          {
              writeThree (source);
              EXPECT_TRUE (source.getChildFile ("Sub/Empty.qfpreset").create());
          },
          {},
          false },
        { "a huge sparse file",
          [] (const juce::File& source) { makeSparseFile (source.getChildFile ("Huge.qfpreset"), fiveGigabytes); },
          {},
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // getNonexistentSibling gives each case a new name, so files from an earlier case never
        // mix into this one.
        const auto source = outsideFile ("Source").getNonexistentSibling();
        ASSERT_TRUE (source.createDirectory());
        c.fill (source);

        const auto archive = outsideFile ("Archive.zip").getNonexistentSibling();
        const auto plan = presetExport::planFolderArchive (source, c.limits);
        // The && skips writing when there is no plan. An ASSERT failure here ends the whole test,
        // not just this case.
        ASSERT_EQ (plan && presetExport::writeFolderArchive (*plan, archive), c.exported);
        EXPECT_EQ (archive.exists(), c.exported);

        if (! c.exported)
            continue;

        // The round trip extracts with the same limits the export checked against, and then
        // compares the file lists.
        const auto unpacked = outsideFile ("Unpacked").getNonexistentSibling();
        juce::FileInputStream stream (archive);
        qf::PresetArchiveOptions options;
        options.limits = c.limits;
        EXPECT_TRUE (qf::extractPresetArchive (stream, unpacked, options));
        EXPECT_EQ (listFiles (unpacked), listFiles (source));
    }
}

// The archive is written after the user chose where: a file that changed meanwhile ends it,
// without blocking on a pipe or taking more than was checked, and nothing is left behind.
TEST_F (PresetArchiveLimits, AFolderChangedWhileTheChooserWasOpenWritesNoArchive)
{
    struct Case
    {
        const char* what;
        std::function<void (const juce::File&)> change;
    };

    const Case cases[] = {
        { "a file grew", [] (const juce::File& file) { EXPECT_TRUE (file.appendText ("more")); } },
        { "a file became a pipe",
          [] (const juce::File& file)
          {
              EXPECT_TRUE (file.deleteFile());
              makePipe (file);
          } },
        { "a file vanished", [] (const juce::File& file) { EXPECT_TRUE (file.deleteFile()); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto source = outsideFile ("Source").getNonexistentSibling();
        ASSERT_TRUE (source.getChildFile ("Sub").createDirectory());
        ASSERT_TRUE (source.getChildFile ("A.qfpreset").replaceWithText (presetText ("VexmoorSettings", "A", 10.0f)));
        ASSERT_TRUE (source.getChildFile ("Sub/B.qfpreset").replaceWithText (presetText ("VexmoorSettings", "B", 10.0f)));
        const auto chosen = outsideFile ("Chosen").getNonexistentSibling();
        ASSERT_TRUE (chosen.createDirectory());

        // The plan is made with default limits before the change, just as a chooser opens only
        // after planning.
        const auto plan = presetExport::planFolderArchive (source);
        ASSERT_TRUE (plan.has_value());
        // Only Sub/B is changed, after planning and before writing, which is the window the
        // chooser leaves open.
        c.change (source.getChildFile ("Sub/B.qfpreset"));

        EXPECT_FALSE (presetExport::writeFolderArchive (*plan, chosen.getChildFile ("Source.zip")));
        // The chosen folder must stay empty: a failed write leaves no partial Source.zip behind.
        EXPECT_EQ (listFiles (chosen), juce::StringArray());
    }
}

TEST_F (PresetArchiveLimits, ExportOfAFolderWithAHugeFileOpensNoChooser)
{
    writePreset ("User/A.qfpreset", "A");
    // The huge file sits beside a normal preset, so it alone is what refuses the export.
    makeSparseFile (folder.getChildFile ("User/Huge.qfpreset"), fiveGigabytes);
    makeCommandBrowser();
    browser->setSelectedPath (folder.getChildFile ("User").getFullPathName());

    press (exportButton);

    // The export is refused at planning, before the user is asked where to save.
    EXPECT_EQ (desktop.chooserLaunches, 0);
}
} // namespace
