#include "engine/presetfiles/PresetArchive.h"
#include "presets/browser/PresetNotices.h"
#include "tests/presets/browser/ArchiveMaking.h"
#include "tests/presets/browser/CommandsFixture.h"
#include "tests/presets/browser/LocalHttpServer.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/Screenshots.h"

#include <string>

// Damaged archives, archives with nothing in them and archives whose entries would take one
// name, through each of the three ways an archive is unpacked: a failure writes nothing over
// an existing preset, leaves no temporary file or folder behind and is reported.
namespace
{
const juce::String presetBytes ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<VexmoorSettings PresetName=\"Lead\"/>\r\n");

class DamagedArchive : public CommandsFixture
{
protected:
    // As a string: the framework's comparison of two empty blocks hands memcmp a null pointer.
    static std::string bytesOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return { static_cast<const char*> (bytes.getData()), bytes.getSize() };
    }

    // Every file and folder below the data folder, hidden ones (temporary files) included.
    juce::StringArray everything() const
    {
        juce::StringArray names;

        for (const auto& file : dataFolder.getFolder().findChildFiles (juce::File::findFilesAndDirectories, true, "*",
                                                                       juce::File::FollowSymlinks::no))
            names.add (file.getRelativePathFrom (dataFolder.getFolder()));

        names.sort (true);
        return names;
    }

    // Every archive that must be refused whole, with what is wrong with it.
    static std::vector<std::pair<juce::String, juce::MemoryBlock>> refusedArchives()
    {
        auto archives = makeDamagedArchives ("Lead.qfpreset", presetBytes);
        auto conflicting = makeConflictingArchives ("Lead.qfpreset", presetBytes);
        archives.insert (archives.end(), conflicting.begin(), conflicting.end());
        return archives;
    }

    void expectNothingChanged (const juce::StringArray& filesBefore, const juce::File& existing,
                               const std::string& existingBytes) const
    {
        EXPECT_EQ (everything(), filesBefore);
        EXPECT_EQ (bytesOf (existing), existingBytes);
        EXPECT_FALSE (existing.getParentDirectory().getChildFile ("Early").exists());
    }
};

TEST_F (DamagedArchive, ImportKeepsTheExistingPresetAndReportsTheFailure)
{
    const auto existing = writeFile ("User/Pack/Lead.qfpreset", "the user's own preset");
    const auto existingBytes = bytesOf (existing);
    makeCommandBrowser();
    browser->setSelectedPath (folder.getChildFile ("User").getFullPathName());

    for (const auto& [what, archive] : refusedArchives())
    {
        SCOPED_TRACE (what);
        const auto chosen = writeBlock (dataFolder.getFolder().getChildFile ("Desktop/Pack.zip"), archive);
        const auto filesBefore = everything();

        press (importButton);
        desktop.choose (chosen);

        EXPECT_EQ (browser->getNotice(), presetNotices::importFailed);
        expectNothingChanged (filesBefore, existing, existingBytes);
    }

    saveSnapshot (*browser, "browser-import-failed.png");

    // The same entry undamaged replaces the preset, as the user asked by importing it.
    for (const auto& entry : { makeStoredEntry ("Lead.qfpreset", presetBytes), makeDeflatedEntry ("Lead.qfpreset", presetBytes) })
    {
        writeBlock (dataFolder.getFolder().getChildFile ("Desktop/Pack.zip"), makeRawZip ({ entry }));
        existing.replaceWithText ("the user's own preset");

        press (importButton);
        desktop.choose (dataFolder.getFolder().getChildFile ("Desktop/Pack.zip"));

        EXPECT_EQ (browser->getNotice(), juce::String());
        EXPECT_EQ (existing.loadFileAsString(), presetBytes);
    }
}

// The first run's unpacking fills missing and empty files only; a damaged archive fills none.
TEST_F (DamagedArchive, UnpackingMissingFilesWritesNone)
{
    const auto target = dataFolder.getFolder().getChildFile ("Unpacked");
    const auto emptyFile = target.getChildFile ("Lead.qfpreset");
    ASSERT_TRUE (target.createDirectory());
    ASSERT_TRUE (emptyFile.create());

    for (const auto& [what, archive] : refusedArchives())
    {
        SCOPED_TRACE (what);
        const auto filesBefore = everything();
        juce::MemoryInputStream stream (archive, false);

        EXPECT_FALSE (qf::extractMissingPresetFiles (stream, target));
        expectNothingChanged (filesBefore, emptyFile, {});
    }

    juce::MemoryInputStream good (makeRawZip ({ makeDeflatedEntry ("Lead.qfpreset", presetBytes) }), true);
    EXPECT_TRUE (qf::extractMissingPresetFiles (good, target));
    EXPECT_EQ (emptyFile.loadFileAsString(), presetBytes);
}

// A download that brings nothing usable shows the failure and keeps the Download button.
TEST_F (DamagedArchive, DownloadShowsTheFailureAndKeepsTheButton)
{
    const auto existing = writeFile ("Lead.qfpreset", {});

    for (const auto& [what, archive] : refusedArchives())
    {
        SCOPED_TRACE (what);
        LocalHttpServer server ({ 200, archive, 65536, 0 });
        processor.factoryDownloadAvailable = true;
        processor.factoryContentUrl = server.getUrl ("factory.zip");
        const auto filesBefore = everything();

        // A new browser each time: the failure stays shown for a while, and meanwhile a
        // further Download is ignored.
        makeCommandBrowser();
        press (downloadButton);
        auto* download = commands().getDownload();
        ASSERT_NE (download, nullptr);
        juce::StringArray seen;
        const auto end = juce::Time::getMillisecondCounter() + 20000;

        while (download->isRunning() && juce::Time::getMillisecondCounter() < end)
        {
            if (const auto& text = download->getPanel().getStatusText(); seen.isEmpty() || seen[seen.size() - 1] != text)
                seen.add (text);

            if (seen[seen.size() - 1] == "Unarchiving failed")
                break;

            if (! dispatchNextMessage())
                juce::Thread::sleep (1);
        }

        EXPECT_EQ (seen[seen.size() - 1], "Unarchiving failed") << seen.joinIntoString (" | ");
        EXPECT_TRUE (processor.factoryDownloadAvailable);
        expectNothingChanged (filesBefore, existing, {});
    }
}
} // namespace
