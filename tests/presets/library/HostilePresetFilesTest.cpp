/*
 * Puts each fuzzed file from HostileInput in the data folder as a preset or as the favourites
 * file, and gives each refused state document to the paste path. The checks are that the library
 * lists, opens, favours and applies none of them, and that the current preset name and the Depth
 * parameter stay as they were. forEachHostileFile clears the target path, lets each case create it
 * with the outside folder at hand, and runs the check. TearDown compares the outside folder with
 * the snapshot taken when the fixture was built, so any change outside the data folder fails the
 * test.
 */
#include "tests/presets/library/PresetFixture.h"
#include "engine/formats/Utf8Text.h"
#include "tests/support/HostileInput.h"

namespace
{
using namespace HostileInput;

// Preset and favourites files found by fuzzing: the browser lists, opens and favours none
// of them, never blocks on them, and leaves everything outside the data folder alone.
class HostilePresetFiles : public PresetFixture
{
protected:
    OutsideFolder outside;
    // Initialised after outside because it is declared after it, so the snapshot is taken of an
    // already existing folder.
    const juce::StringArray outsideBefore = outside.snapshot();

    void TearDown() override { EXPECT_EQ (outside.snapshot(), outsideBefore); }

    template <typename Check>
    void forEachHostileFile (const juce::File& file, Check&& check)
    {
        for (const auto& hostile : hostileFiles())
        {
            SCOPED_TRACE (hostile.what);
            // A previous case may have left a directory at this path, so it is removed with
            // everything below it.
            file.deleteRecursively();
            hostile.create (file, outside.getFolder());
            check();
        }
    }
};

TEST_F (HostilePresetFiles, AreNeitherListedNorOpened)
{
    writePreset ("Good.qfpreset", "Good", 20.0f);
    const auto hostile = folder.getChildFile ("Hostile.qfpreset");

    forEachHostileFile (hostile,
                        [this, &hostile]
                        {
                            // The library is made anew for each case, so the file is scanned as
                            // that case left it.
                            auto& browser = makeLibrary();
                            EXPECT_EQ (browser.getPresetFiles(),
                                       juce::Array<juce::File> ({ folder.getChildFile ("Good.qfpreset") }));

                            // Depth is moved away from the preset's 20 first, so a partial load of
                            // the hostile file would show as a changed value.
                            setParameter ("Depth", 33.0f);
                            browser.openPresetFile (hostile);
                            EXPECT_EQ (processor.getCurrentPresetName(), "Error Loading Preset");
                            EXPECT_EQ (parameterValue ("Depth"), 33.0f);

                            // The good preset still opens afterwards: a refused file leaves the
                            // library able to load.
                            browser.openPresetFile (folder.getChildFile ("Good.qfpreset"));
                            EXPECT_EQ (processor.getCurrentPresetName(), "Good");
                        });
}

TEST_F (HostilePresetFiles, FavoritesFileIsIgnored)
{
    writePreset ("Good.qfpreset", "Good");
    const auto favoritesFile = folder.getChildFile ("favorites.xml");

    forEachHostileFile (favoritesFile,
                        [this]
                        {
                            auto& browser = makeLibrary();
                            EXPECT_TRUE (browser.getFavoriteList().getFavorites().isEmpty());
                            EXPECT_EQ (browser.getPresetCount(), 1);
                        });
}

// Pasted text arrives as a string; a document outside the rules changes nothing.
TEST_F (HostilePresetFiles, PastedStateOutsideTheRulesChangesNothing)
{
    auto& browser = makeLibrary();
    processor.setCurrentPresetName ("Kept");
    setParameter ("Depth", 33.0f);

    for (const auto& document : refusedStateDocuments())
    {
        SCOPED_TRACE (document.what);

        // Text from outside is checked as UTF-8 before it becomes a string.
        if (const auto text = qf::makeStringFromUtf8 (document.bytes.getData(), document.bytes.getSize()))
            browser.applyStateXmlText (*text);

        EXPECT_EQ (processor.getCurrentPresetName(), "Kept");
        EXPECT_EQ (parameterValue ("Depth"), 33.0f);
    }
}
} // namespace
