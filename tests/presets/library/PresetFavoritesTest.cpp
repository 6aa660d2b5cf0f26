/*
 * Exercises the favorites list stored as an XML file in the fixture's preset folder, using only
 * its public calls. Each test seeds presets, and often a hand-written favorites file, then calls
 * loadedFavorites to build a fresh list that reads the file as a restart would. Results are
 * checked three ways: the in-memory entries from getFavorites, the paths read back by
 * favoritesInFile, and the rows of buildFavoritesNode. Entries are paths relative to the folder
 * with native separators, so expected values pass through platformPath.
 */
#include "presets/library/PresetNode.h"
#include "tests/presets/library/PresetFixture.h"

namespace
{
using Names = juce::StringArray;

class PresetFavoritesTest : public PresetFixture
{
protected:
    // The favorites file sits directly in the fixture folder, so writeFile ("favorites.xml", ...)
    // and this member name the same file.
    PresetFavoritesTest()
        : favoritesFile (folder.getChildFile ("favorites.xml"))
    {
    }

    // Turns a slash-written relative path into the running system's form: "Sub/a.qfpreset" stays
    // as it is on Linux and gets a backslash on Windows.
    static juce::String platformPath (const juce::String& portablePath)
    {
        return portablePath.replaceCharacter ('/', juce::File::getSeparatorChar());
    }

    // Writes the entries exactly as given, without normalising or removing duplicates, so tests
    // can seed repeats, links, backslashes and escaping paths.
    void writeFavoritesFile (const Names& paths) const
    {
        juce::XmlElement root ("Favorites");

        for (const auto& path : paths)
            root.createNewChildElement ("Favorite")->setAttribute ("path", path);

        writeFile ("favorites.xml", root.toString());
    }

    // Reads the path attribute of every child, whatever its tag. A missing or unparsable file
    // gives an empty list, so tests that must tell these cases apart check the file's existence
    // separately.
    Names favoritesInFile() const
    {
        Names paths;

        if (const auto root = juce::parseXML (favoritesFile))
            for (const auto* child : root->getChildIterator())
                paths.add (child->getStringAttribute ("path"));

        return paths;
    }

    // emplace destroys any earlier list before building the new one. Each call therefore starts
    // from the file alone, and a reference from an earlier call must not be used afterwards.
    PresetFavorites& loadedFavorites()
    {
        favorites.emplace (folder);
        favorites->loadFavorites();
        return *favorites;
    }

    const juce::File favoritesFile;
    // Empty until loadedFavorites runs; it is held here so the list outlives the call that returns
    // a reference to it.
    std::optional<PresetFavorites> favorites;
};

TEST_F (PresetFavoritesTest, ToggleTwiceLeavesTheListAsBeforeButTheFileExists)
{
    const auto preset = writePreset ("Sub/a.qfpreset", "a");
    auto& list = loadedFavorites();
    // Loading with no file present does not create one; the first toggle writes it.
    ASSERT_FALSE (favoritesFile.exists());

    list.toggleFavorite (preset.getFullPathName());
    EXPECT_TRUE (list.isFavorite (preset.getFullPathName()));
    EXPECT_EQ (list.getFavorites(), Names ({ platformPath ("Sub/a.qfpreset") }));
    EXPECT_EQ (favoritesInFile(), list.getFavorites());

    // Toggling off rewrites the file instead of deleting it, so the file still exists with no
    // Favorite children.
    list.toggleFavorite (preset.getFullPathName());
    EXPECT_FALSE (list.isFavorite (preset.getFullPathName()));
    EXPECT_TRUE (list.getFavorites().isEmpty());
    EXPECT_TRUE (favoritesFile.existsAsFile());
    EXPECT_TRUE (favoritesInFile().isEmpty());
}

TEST_F (PresetFavoritesTest, FileIsWrittenInTheDefaultTextFormat)
{
    const auto preset = writePreset ("a.qfpreset", "a");
    loadedFavorites().toggleFavorite (preset.getFullPathName());

    // The expected text is the default XmlElement output: a declaration, a blank line, CRLF line
    // ends, two-space indent and a version attribute on the root. The entry is stored relative to
    // the folder.
    EXPECT_EQ (favoritesFile.loadFileAsString(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                                 "<Favorites version=\"1.0\">\r\n"
                                                 "  <Favorite path=\"a.qfpreset\"/>\r\n"
                                                 "</Favorites>\r\n");
}

TEST_F (PresetFavoritesTest, DuplicateEntriesAreOneFavoriteAndOneToggleRemovesBoth)
{
    const auto preset = writePreset ("a.qfpreset", "a");
    // Two identical lines in the file count as one favorite, and a single toggle clears that
    // favorite from memory and from the file.
    writeFavoritesFile ({ "a.qfpreset", "a.qfpreset" });
    auto& list = loadedFavorites();

    EXPECT_EQ (list.getFavorites().size(), 1);
    EXPECT_TRUE (list.isFavorite (preset.getFullPathName()));

    list.toggleFavorite (preset.getFullPathName());
    EXPECT_TRUE (list.getFavorites().isEmpty());
    EXPECT_TRUE (favoritesInFile().isEmpty());
}

TEST_F (PresetFavoritesTest, ARepeatedPresetIsOneEntryAndOneRow)
{
    // Thousands of entries naming one preset once made every listing read it thousands of times.
    writePreset ("Sub/a.qfpreset", "a");
    Names paths;
    for (int copy = 0; copy < 5000; ++copy)
        paths.add ("Sub/a.qfpreset");
    // The backslash spelling merges with the 5000 slash copies. The doubled-slash spelling stays
    // as a second stored entry, yet both name one file and the node shows a single row.
    paths.addArray ({ "Sub//a.qfpreset", "Sub\\a.qfpreset" });
    writeFavoritesFile (paths);

    auto& list = loadedFavorites();
    EXPECT_EQ (list.getFavorites(), Names (platformPath ("Sub/a.qfpreset"), platformPath ("Sub//a.qfpreset")));
    EXPECT_EQ (childNames (list.buildFavoritesNode()), Names ({ "a" }));
}

TEST_F (PresetFavoritesTest, TheListHoldsAtMostTheMaximum)
{
    constexpr auto maximum = PresetFavorites::maximumFavorites;
    Names paths;
    // Writes maximum + 1 real presets, p0 to p<maximum>, stored under their plain file names.
    for (int index = 0; index <= maximum; ++index)
        paths.add (writeFile ("p" + juce::String (index) + ".qfpreset", {}).getFileName());

    // Vanished presets take no room.
    auto stored = paths;
    // The vanished names are inserted at position 1, so they sit between p0 and p1. Loading must
    // drop them before capping, which keeps p0 to p<maximum - 1> and lets only the last real
    // preset fall off.
    for (int index = 0; index < maximum; ++index)
        stored.insert (1, "gone" + juce::String (index) + ".qfpreset");
    writeFavoritesFile (stored);

    auto& list = loadedFavorites();
    ASSERT_EQ (list.getFavorites().size(), maximum);
    EXPECT_EQ (list.getFavorites()[maximum - 1], paths[maximum - 1]);

    const auto lastFile = folder.getChildFile (paths[maximum]).getFullPathName();
    // A full list refuses to add: the preset that fell off stays out and the size stays at
    // maximum.
    list.toggleFavorite (lastFile);
    EXPECT_FALSE (list.isFavorite (lastFile));
    EXPECT_EQ (list.getFavorites().size(), maximum);

    // Removing p0 frees one slot, so the next toggle of the same file is accepted.
    list.toggleFavorite (folder.getChildFile (paths[0]).getFullPathName());
    list.toggleFavorite (lastFile);
    EXPECT_TRUE (list.isFavorite (lastFile)) << "room again once one is gone";
}

TEST_F (PresetFavoritesTest, PresetsReachedThroughALinkAreNotListed)
{
    const auto real = writePreset ("Real/p.qfpreset", "real");
    ASSERT_TRUE (folder.getChildFile ("Real").createSymbolicLink (folder.getChildFile ("Linked"), false));
    ASSERT_TRUE (real.createSymbolicLink (folder.getChildFile ("Real/l.qfpreset"), false));
    ASSERT_TRUE (folder.getChildFile ("Deep").createDirectory());
    ASSERT_TRUE (folder.getChildFile ("Real").createSymbolicLink (folder.getChildFile ("Deep/Linked"), false));
    // Four stored names reach the one preset: through a linked folder, a linked file, a linked
    // folder one level down, and directly. Only the direct name gives a row.
    writeFavoritesFile ({ "Linked/p.qfpreset", "Real/l.qfpreset", "Deep/Linked/p.qfpreset", "Real/p.qfpreset" });

    EXPECT_EQ (childNames (loadedFavorites().buildFavoritesNode()), Names ({ "real" }));
    // The library's own file list agrees and omits the linked copies.
    EXPECT_EQ (makeLibrary().getPresetFiles(), juce::Array<juce::File> (real)) << "as the tree lists them";
}

// Presets of one folder share its look: a linked folder met first must not let its real
// sibling's presets out, nor the other way round; linked names stay listed in the file.
TEST_F (PresetFavoritesTest, LinkedNamesAmongManyEntriesStayStoredButAreNeverFollowed)
{
    writePreset ("Real/Sub/p.qfpreset", "p");
    writePreset ("Real/Sub/q.qfpreset", "q");
    ASSERT_TRUE (folder.getChildFile ("Real").createSymbolicLink (folder.getChildFile ("Linked"), false));
    ASSERT_TRUE (
        folder.getChildFile ("Real/Sub/p.qfpreset").createSymbolicLink (folder.getChildFile ("Real/Sub/l.qfpreset"), false));
    // d.qfpreset is a link to a file that was never written.
    ASSERT_TRUE (
        folder.getChildFile ("Real/Sub/gone.qfpreset").createSymbolicLink (folder.getChildFile ("Real/Sub/d.qfpreset"), false));
    // Linked and real names are interleaved, so each folder is met through a link before its real
    // path.
    const Names stored { "Linked/Sub/p.qfpreset", "Real/Sub/p.qfpreset", "Linked/Sub/q.qfpreset",
                         "Real/Sub/l.qfpreset",   "Real/Sub/d.qfpreset", "Real/Sub/q.qfpreset" };
    writeFavoritesFile (stored);
    const auto fileBefore = favoritesFile.loadFileAsString();

    auto& list = loadedFavorites();
    Names expected;
    for (const auto& path : stored)
        expected.add (platformPath (path));

    // Every entry stays as stored, including the linked and the dangling ones, and the file text
    // is unchanged.
    EXPECT_EQ (list.getFavorites(), expected);
    EXPECT_EQ (favoritesFile.loadFileAsString(), fileBefore);
    // Only the real p and q become rows, each one once.
    EXPECT_EQ (childNames (list.buildFavoritesNode()), Names ({ "p", "q" }));
}

TEST_F (PresetFavoritesTest, EntriesKeepTheirLetterCase)
{
    const auto lower = writePreset ("Sub/a.qfpreset", "lower");
    writePreset ("Sub/A.qfpreset", "upper");
    // Both a and A were written, and the stored entry names only the upper-case file.
    writeFavoritesFile ({ "Sub/A.qfpreset" });
    auto& list = loadedFavorites();

    EXPECT_FALSE (list.isFavorite (lower.getFullPathName()));

    // Toggling the lower-case file appends a second entry after the stored one instead of matching
    // it.
    list.toggleFavorite (lower.getFullPathName());
    EXPECT_EQ (list.getFavorites(), Names (platformPath ("Sub/A.qfpreset"), platformPath ("Sub/a.qfpreset")));
}

TEST_F (PresetFavoritesTest, VanishedPresetsArePrunedAndTheFileRewritten)
{
    writePreset ("a.qfpreset", "a");
    writePreset ("b.qfpreset", "b");
    writeFavoritesFile ({ "a.qfpreset", "gone.qfpreset", "b.qfpreset" });

    // The vanished middle entry is dropped, the order of the rest is kept, and the file is
    // rewritten to match.
    EXPECT_EQ (loadedFavorites().getFavorites(), Names ({ "a.qfpreset", "b.qfpreset" }));
    EXPECT_EQ (favoritesInFile(), Names ({ "a.qfpreset", "b.qfpreset" }));
}

TEST_F (PresetFavoritesTest, NothingPrunedLeavesTheFileAlone)
{
    writePreset ("a.qfpreset", "a");
    writeFavoritesFile ({ "a.qfpreset" });
    // Captured after seeding, so the comparison shows that a load with nothing to prune writes
    // nothing.
    const auto before = favoritesFile.loadFileAsString();

    EXPECT_EQ (loadedFavorites().getFavorites(), Names ({ "a.qfpreset" }));
    EXPECT_EQ (favoritesFile.loadFileAsString(), before);
}

TEST_F (PresetFavoritesTest, UnusableFileLeavesTheListEmptyAndTheFileUntouched)
{
    const auto preset = writePreset ("a.qfpreset", "a");
    // The three unusable inputs are text that is not XML, a root other than Favorites even with a
    // valid child, and a document that defines an entity.
    const juce::String texts[] = {
        "not xml",
        "<Other><Favorite path=\"a.qfpreset\"/></Other>",
        "<!DOCTYPE f [<!ENTITY p \"a.qfpreset\">]><Favorites><Favorite path=\"&p;\"/></Favorites>",
    };

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        writeFile ("favorites.xml", text);
        // Each load yields an empty list and leaves the bad text on disk as it was.
        EXPECT_TRUE (loadedFavorites().getFavorites().isEmpty());
        EXPECT_EQ (favoritesFile.loadFileAsString(), text);
    }

    // The first change then replaces the unusable file with a valid one holding only the new
    // entry.
    favorites->toggleFavorite (preset.getFullPathName());
    EXPECT_EQ (favoritesInFile(), Names ({ "a.qfpreset" }));
}

TEST_F (PresetFavoritesTest, ReadingIgnoresTagCaseButNotTheAttributeName)
{
    writePreset ("a.qfpreset", "a");
    writePreset ("b.qfpreset", "b");
    // Tag names match in any letter case, but the attribute must be spelled "path" exactly and be
    // non-empty. Other tags and a Favorite without the attribute add nothing, so only a survives.
    writeFile ("favorites.xml", "<FAVORITES><favorite path=\"a.qfpreset\"/><Favorite Path=\"b.qfpreset\"/>"
                                "<Favorite path=\"\"/><Other path=\"b.qfpreset\"/><Favorite/></FAVORITES>");

    EXPECT_EQ (loadedFavorites().getFavorites(), Names ({ "a.qfpreset" }));
}

TEST_F (PresetFavoritesTest, EitherSeparatorReads)
{
    const auto first = writePreset ("Sub/a.qfpreset", "a");
    const auto second = writePreset ("Sub/b.qfpreset", "b");
    // One entry uses a backslash and one a slash; both resolve, giving two favorites and two rows.
    writeFavoritesFile ({ "Sub\\a.qfpreset", "Sub/b.qfpreset" });
    auto& list = loadedFavorites();

    EXPECT_TRUE (list.isFavorite (first.getFullPathName()));
    EXPECT_TRUE (list.isFavorite (second.getFullPathName()));
    EXPECT_EQ (list.buildFavoritesNode().getNumChildren(), 2);
}

TEST_F (PresetFavoritesTest, ABackslashInALinuxNameStaysPartOfTheName)
{
#if JUCE_WINDOWS
    // On Windows a backslash is a separator, so such a file name cannot exist there.
    GTEST_SKIP() << "a separator on Windows";
#endif
    const auto named = writePreset ("Sub/a\\b.qfpreset", "a\\b");
    // A real folder a holding b shows that the backslash name is not split into folder and file.
    writePreset ("Sub/a/b.qfpreset", "a/b");
    loadedFavorites().toggleFavorite (named.getFullPathName());
    // The entry is stored with its backslash intact.
    EXPECT_EQ (favoritesInFile(), Names ({ "Sub/a\\b.qfpreset" }));

    // Reloading from that file finds the same preset and shows it as one row whose name keeps the
    // backslash.
    auto& list = loadedFavorites();
    EXPECT_TRUE (list.isFavorite (named.getFullPathName()));
    EXPECT_EQ (childNames (list.buildFavoritesNode()), Names ({ "a\\b" }));
}

TEST_F (PresetFavoritesTest, FavoritesNodeListsPresetsInAddedOrder)
{
    const auto c = writePreset ("c.qfpreset", "C");
    const auto a = writePreset ("Sub/a.qfpreset", "A");
    const auto sample = writeFile ("s.qfpreset", R"(<VexmoorSettings PresetName="S" Sample="1"/>)");
    const auto notes = writeFile ("notes.txt", "<VexmoorSettings PresetName=\"notes\"/>");
    const auto broken = writeFile ("broken.qfpreset", "not xml");
    auto& list = loadedFavorites();

    for (const auto& file : { c, notes, a, broken, sample })
        list.toggleFavorite (file.getFullPathName());

    // After reloading, all five entries remain, because each file exists in the folder, even
    // though not all are presets.
    list.loadFavorites();
    EXPECT_EQ (list.getFavorites().size(), 5);

    const auto node = list.buildFavoritesNode();
    EXPECT_EQ (node.getType().toString(), "Favorites");
    EXPECT_EQ (node[presetNodeProperties::name].toString(), "Favorites");
    EXPECT_EQ (node[presetNodeProperties::path].toString(), "");
    EXPECT_FALSE (node.hasProperty (presetNodeProperties::index));
    // The text file and the unparsable file give no rows. The rest keep the order they were
    // toggled in, and the Sample attribute makes that row's type Sample.
    EXPECT_EQ (childNames (node), Names ({ "C", "A", "S" }));
    EXPECT_EQ (childTypes (node), Names ({ "Preset", "Preset", "Sample" }));
    EXPECT_EQ (node.getChild (1)[presetNodeProperties::path].toString(), a.getFullPathName());

    // Every favorites row carries index -1.
    for (const auto& child : node)
        EXPECT_EQ (static_cast<int> (child[presetNodeProperties::index]), -1);
}

TEST_F (PresetFavoritesTest, PathsOutsideThePresetFolderAreNeverFavorites)
{
    const auto inside = writePreset ("a.qfpreset", "a");
    // outside lies in the data folder beside the fixture's Library folder, not inside it.
    const auto outside = dataFolder.getFolder().getChildFile ("x.qfpreset");
    ASSERT_TRUE (outside.replaceWithText (presetText ("VexmoorSettings", "outside", 1.0f)));

    // The list covers climbs out with "..", absolute paths for either system, a drive path, a
    // spaced dot-dot, and the outside file's full path; only a.qfpreset is inside.
    writeFavoritesFile ({ "../x.qfpreset", "/etc/passwd", "..\\..\\x", "Sub/../../x.qfpreset", "C:\\x.qfpreset", ". ./x.qfpreset",
                          outside.getFullPathName(), "a.qfpreset" });
    auto& list = loadedFavorites();

    EXPECT_EQ (list.getFavorites(), Names ({ "a.qfpreset" }));
    EXPECT_EQ (childNames (list.buildFavoritesNode()), Names ({ "a" }));
    EXPECT_FALSE (list.isFavorite (outside.getFullPathName()));
    EXPECT_TRUE (list.isFavorite (inside.getFullPathName()));

    // Captured after loading, so only the two toggles below are tested against it.
    const auto before = favoritesFile.loadFileAsString();
    // Toggling a file outside the folder, or the folder itself, adds no entry and leaves the file
    // text as it was.
    list.toggleFavorite (outside.getFullPathName());
    list.toggleFavorite (folder.getFullPathName());
    EXPECT_EQ (list.getFavorites(), Names ({ "a.qfpreset" }));
    EXPECT_EQ (favoritesFile.loadFileAsString(), before);
}
} // namespace
