/*
 * Runs save, preset import, archive import, a favourite toggle and both kinds of export on a full
 * disk, all through one check. expectKeptOnAFullDisk records a file's text and its folder's
 * listing, runs a command twice under ScopedFullDisk, first with 0 and then with 20 bytes left,
 * and compares both records after each run. Every test writes its files first and only then calls
 * makeCommandBrowser. A command that has no result of its own returns false, so the check rests
 * only on the kept file and the listing.
 */
#include "presets/library/PresetExport.h"
#include "presets/library/PresetImport.h"
#include "tests/presets/browser/ArchiveMaking.h"
#include "tests/presets/browser/CommandsFixture.h"
#include "tests/support/ScopedFullDisk.h"

#include <functional>

namespace
{
// Every command that replaces a user's file, run on a disk that fills up after a few bytes:
// it says it failed, the old file stays byte for byte, and no partial file is left beside it.
class PresetFullDisk : public CommandsFixture
{
protected:
    // Puts the file under the data folder's Desktop, outside the preset folder, and creates that
    // parent so the caller can write to it at once.
    juce::File outsideFile (const juce::String& name) const
    {
        const auto file = dataFolder.getFolder().getChildFile ("Desktop").getChildFile (name);
        file.getParentDirectory().createDirectory();
        return file;
    }

    void expectKeptOnAFullDisk (const juce::File& kept, const std::function<bool()>& command)
    {
        // Both records are taken before any ScopedFullDisk exists, while the disk still has room.
        const auto before = kept.loadFileAsString();
        const auto filesBefore = listFiles (kept.getParentDirectory());
        // If the file were empty, finding it "unchanged" would prove nothing, so some text is
        // required.
        ASSERT_TRUE (before.isNotEmpty());

        // With 0 bytes left the first write already fails; with 20 bytes left a write can begin
        // and then fail part way, which is the run that could leave a partial file.
        for (const juce::int64 bytesLeft : { 0, 20 })
        {
            SCOPED_TRACE (bytesLeft);
            const ScopedFullDisk fullDisk (bytesLeft);

            EXPECT_FALSE (command());
            EXPECT_EQ (kept.loadFileAsString(), before);
            // Comparing the listing catches a temporary or half-written file left beside kept, not
            // only damage to kept itself.
            EXPECT_EQ (listFiles (kept.getParentDirectory()), filesBefore);
        }
    }
};

TEST_F (PresetFullDisk, SaveFailsAndKeepsTheOldPresetAndName)
{
    const auto preset = writePreset ("User/Lead.qfpreset", "Lead", 20.0f);
    makeCommandBrowser();
    // The name is set before the save, so the test can show that a failed save leaves it as it
    // was.
    processor.setCurrentPresetName ("Current");

    expectKeptOnAFullDisk (preset, [this, preset] { return browser->getLibrary().savePresetToFile (preset); });
    EXPECT_EQ (processor.getCurrentPresetName(), "Current");
}

TEST_F (PresetFullDisk, ImportOfAPresetFailsAndKeepsTheOldPreset)
{
    const auto preset = writePreset ("User/Lead.qfpreset", "Lead", 20.0f);
    const auto chosen = outsideFile ("Lead.qfpreset");
    // The chosen file holds a different name and value, so a partly replaced preset would show up
    // as changed text.
    ASSERT_TRUE (chosen.replaceWithText (presetText ("VexmoorSettings", "New", 80.0f)));
    makeCommandBrowser();

    expectKeptOnAFullDisk (preset,
                           [this, chosen, preset]
                           {
                               // Only an imported result counts as success; any other result
                               // counts as a failure.
                               return presetImport::importFile (chosen, preset.getParentDirectory(), browser->getLibrary()) ==
                                      presetImport::ImportResult::imported;
                           });
}

TEST_F (PresetFullDisk, ImportOfAnArchiveFailsAndKeepsTheOldPresets)
{
    const auto preset = writeFile ("User/Pack/A.qfpreset", "old text");
    // The entry is "new text " nine characters long, repeated 20 times, which makes 180 bytes,
    // more than the 20 bytes the second run leaves.
    const auto chosen =
        writeBlock (outsideFile ("Pack.zip"), makeZip ({ { "A.qfpreset", juce::String::repeatedString ("new text ", 20) } }));
    makeCommandBrowser();

    expectKeptOnAFullDisk (preset,
                           [this, chosen]
                           {
                               // Importing Pack.zip into User targets User/Pack, where A.qfpreset
                               // already exists with other text.
                               return presetImport::importFile (chosen, folder.getChildFile ("User"), browser->getLibrary()) ==
                                      presetImport::ImportResult::imported;
                           });
}

TEST_F (PresetFullDisk, FavouriteToggledKeepsTheOldList)
{
    const auto first = writePreset ("A.qfpreset", "A");
    const auto second = writePreset ("B.qfpreset", "B");
    makeCommandBrowser();
    auto& favourites = browser->getLibrary().getFavoriteList();
    // The first toggle happens while the disk still has room, so the favourites file has text for
    // the check to hold on to.
    favourites.toggleFavorite (first.getFullPathName());

    expectKeptOnAFullDisk (favourites.getFavoritesFile(),
                           [&favourites, second]
                           {
                               // The toggle returns no result, so the lambda reports false itself
                               // and the check rests on the favourites file and its folder.
                               favourites.toggleFavorite (second.getFullPathName());
                               return false;
                           });
}

TEST_F (PresetFullDisk, ExportCopyKeepsAFileOfThatNameInTheChosenFolder)
{
    const auto preset = writePreset ("User/Lead.qfpreset", "Lead", 20.0f);
    const auto chosenFolder = outsideFile ("Lead.qfpreset").getParentDirectory();
    const auto existing = chosenFolder.getChildFile ("Lead.qfpreset");
    // A file of the same name in the chosen folder with someone else's text is what this export
    // must leave alone.
    ASSERT_TRUE (existing.replaceWithText ("someone else's Lead"));
    makeCommandBrowser();
    browser->setSelectedPath (preset.getFullPathName());

    expectKeptOnAFullDisk (existing,
                           [this, chosenFolder]
                           {
                               press (exportButton);
                               // desktop.choose answers the chooser that the export button opened,
                               // picking the folder that holds existing.
                               desktop.choose (chosenFolder);
                               return false;
                           });
}

TEST_F (PresetFullDisk, ExportOfAFolderKeepsAnArchiveOfThatNameInTheChosenFolder)
{
    writePreset ("User/A.qfpreset", "A");
    writePreset ("User/Sub/B.qfpreset", "B");
    const auto user = folder.getChildFile ("User");
    // Desktop/User.zip is the name that exporting the User folder would produce.
    const auto existing = outsideFile ("User.zip");
    ASSERT_TRUE (existing.replaceWithText ("an older archive"));
    makeCommandBrowser();
    browser->setSelectedPath (user.getFullPathName());

    expectKeptOnAFullDisk (existing,
                           [this, user, existing]
                           {
                               press (exportButton);
                               desktop.choose (existing.getParentDirectory());
                               // The lambda also plans the archive and writes it straight onto
                               // existing, so it has a result to return; on a full disk either
                               // step may fail.
                               const auto plan = presetExport::planFolderArchive (user);
                               return plan && presetExport::writeFolderArchive (*plan, existing);
                           });
}
} // namespace
