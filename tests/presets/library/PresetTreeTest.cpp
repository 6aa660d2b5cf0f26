/*
 * Checks how the preset library turns a folder on disk into a tree of nodes and a flat list of
 * preset files. Each test writes files through the fixture, builds the library with makeLibrary,
 * then reads the root's children with their types and name, path and index properties, alongside
 * getPresetFiles, getPresetCount and the current position. The flat list follows the tree
 * depth-first, so a preset's index is its place in that list, while the root and folders hold -1.
 * Rebuilds are also checked against the processor's current preset name, chosen file and program
 * index.
 */
#include "presets/library/PresetNode.h"
#include "tests/presets/library/PresetFixture.h"

namespace
{
using Names = juce::StringArray;
namespace property = presetNodeProperties;

class PresetTree : public PresetFixture
{
};

TEST (PresetNode, TypeNamesAndPropertyOrder)
{
    EXPECT_EQ (presetNodeTypeNames, Names ({ "Root", "Folder", "Preset", "Sample", "Favorites" }));

    // Whatever the node type, the properties are expected in the order name, path, index; here it
    // is a Sample node with index 4.
    const auto node = makePresetNode ("Bass", "/p/Bass.qfpreset", sampleNodeType, 4);
    EXPECT_EQ (node.getType().toString(), "Sample");
    ASSERT_EQ (node.getNumProperties(), 3);
    EXPECT_EQ (node.getPropertyName (0), property::name);
    EXPECT_EQ (node.getPropertyName (1), property::path);
    EXPECT_EQ (node.getPropertyName (2), property::index);
    EXPECT_EQ (node[property::name].toString(), "Bass");
    EXPECT_EQ (node[property::path].toString(), "/p/Bass.qfpreset");
    EXPECT_EQ (static_cast<int> (node[property::index]), 4);
}

TEST_F (PresetTree, FoldersAndPresetsInterleaveInOneOrderIgnoringCase)
{
    writePreset ("b.qfpreset", "b");
    writePreset ("A/inside.qfpreset", "inside");
    writePreset ("c.qfpreset", "c");

    const auto& model = makeLibrary();
    const auto& root = model.getRootNode();

    // The root stands for the library folder itself: its name is fixed, its path is empty and its
    // index is -1, the same index a folder gets.
    EXPECT_EQ (root.getType().toString(), "Root");
    EXPECT_EQ (root[property::name].toString(), "Presets");
    EXPECT_EQ (root[property::path].toString(), "");
    EXPECT_EQ (static_cast<int> (root[property::index]), -1);

    // Sorting is by file name ignoring case, with folders and presets mixed, so folder "A" comes
    // before "b.qfpreset" and "c.qfpreset".
    EXPECT_EQ (childNames (root), Names ({ "A", "b", "c" }));
    EXPECT_EQ (childTypes (root), Names ({ "Folder", "Preset", "Preset" }));
    EXPECT_EQ (root.getChild (0)[property::path].toString(), folder.getChildFile ("A").getFullPathName());
    EXPECT_EQ (static_cast<int> (root.getChild (0)[property::index]), -1);

    // Indices run depth-first: the preset inside "A" gets 0, then b gets 1 and c gets 2, so a
    // folder's contents are numbered before its later siblings.
    EXPECT_EQ (fileNames (model.getPresetFiles()), Names ({ "inside.qfpreset", "b.qfpreset", "c.qfpreset" }));
    EXPECT_EQ (model.getPresetCount(), 3);
    EXPECT_EQ (static_cast<int> (root.getChild (0).getChild (0)[property::index]), 0);
    EXPECT_EQ (static_cast<int> (root.getChild (1)[property::index]), 1);
    EXPECT_EQ (static_cast<int> (root.getChild (2)[property::index]), 2);
    EXPECT_EQ (root.getChild (2)[property::path].toString(), folder.getChildFile ("c.qfpreset").getFullPathName());
}

TEST_F (PresetTree, ListsThreeFolderLevelsAndShowsDeeperFoldersEmpty)
{
    // Folders down to a third level (A, B, C) are read; D, the fourth level, shows as a folder
    // with no children, and its preset is left out of the file list.
    writePreset ("A/B/C/deep.qfpreset", "deep");
    writePreset ("A/B/C/D/hidden.qfpreset", "hidden");

    const auto& model = makeLibrary();
    const auto levelC = model.getRootNode().getChild (0).getChild (0).getChild (0);

    EXPECT_EQ (levelC[property::name].toString(), "C");
    EXPECT_EQ (childNames (levelC), Names ({ "D", "deep" }));
    EXPECT_EQ (levelC.getChild (0).getType().toString(), "Folder");
    EXPECT_EQ (levelC.getChild (0).getNumChildren(), 0);
    EXPECT_EQ (fileNames (model.getPresetFiles()), Names ({ "deep.qfpreset" }));
}

TEST_F (PresetTree, SkipsOnlyTheExactMacArchiveFolderName)
{
    // Only a folder named exactly "__MACOSX" is skipped; the lower-case spelling, a preset file
    // with that base name and a folder whose name ends in the preset extension are all kept.
    writePreset ("__MACOSX/skipped.qfpreset", "skipped");
    writePreset ("__macosx/kept.qfpreset", "kept");
    writePreset ("__MACOSX.qfpreset", "base name");
    writePreset ("x.qfpreset/inner.qfpreset", "inner");

    const auto& model = makeLibrary();
    const auto& root = model.getRootNode();

    // Ignoring case folds to capitals, so letters sort before "_".
    EXPECT_EQ (childNames (root), Names ({ "x.qfpreset", "__macosx", "base name" }));
    EXPECT_EQ (childTypes (root), Names ({ "Folder", "Folder", "Preset" }));
    // x.qfpreset is a folder, so its inner preset comes first with index 0 even though the folder
    // name has the preset extension.
    EXPECT_EQ (fileNames (model.getPresetFiles()), Names ({ "inner.qfpreset", "kept.qfpreset", "__MACOSX.qfpreset" }));
}

TEST_F (PresetTree, UnreadableFilesLeaveNoGapInTheIndices)
{
    // Only a, e and G.QFPRESET are listed: an empty file, text that is not XML, a document that
    // declares a DTD entity and a .txt file are dropped, and the extension matches in any letter
    // case.
    writePreset ("a.qfpreset", "a");
    writeFile ("b.qfpreset", {});
    writeFile ("c.qfpreset", "not xml at all");
    writeFile ("d.qfpreset", R"(<!DOCTYPE x [<!ENTITY e "e">]><VexmoorSettings PresetName="&e;"/>)");
    writePreset ("e.qfpreset", "e");
    writePreset ("f.txt", "not a preset file");
    writePreset ("G.QFPRESET", "capital extension");

    const auto& model = makeLibrary();
    const auto& root = model.getRootNode();

    EXPECT_EQ (childNames (root), Names ({ "a", "e", "capital extension" }));
    EXPECT_EQ (model.getPresetCount(), 3);
    ASSERT_EQ (model.getPresetFiles().size(), 3);

    // Dropped files take no index, so each listed preset's index equals its position among the
    // root's children.
    for (int index = 0; index < root.getNumChildren(); ++index)
        EXPECT_EQ (static_cast<int> (root.getChild (index)[property::index]), index);
}

TEST_F (PresetTree, NameAndKindComeFromTheRootAttributes)
{
    struct Case
    {
        const char* text;
        const char* name;
        const char* type;
    };

    // The rows show that presetName wins over PresetName, that the all-lower-case presetname gives
    // an empty name, that a Sample attribute makes a Sample node even when it is empty, and that a
    // different root tag is still read.
    const Case cases[] = {
        { R"(<VexmoorSettings presetName="lower" PresetName="upper"/>)", "lower", "Preset" },
        { R"(<VexmoorSettings PresetName="upper"/>)", "upper", "Preset" },
        { R"(<VexmoorSettings presetname="other case"/>)", "", "Preset" },
        { R"(<VexmoorSettings PresetName="sample" Sample=""/>)", "sample", "Sample" },
        { R"(<Foreign PresetName="foreign"/>)", "foreign", "Preset" },
    };

    // The file names case0 to case4 sort in row order, so child number row matches cases[row].
    for (size_t row = 0; row < std::size (cases); ++row)
        writeFile ("case" + juce::String (row) + ".qfpreset", cases[row].text);

    const auto& root = makeLibrary().getRootNode();
    ASSERT_EQ (root.getNumChildren(), static_cast<int> (std::size (cases)));

    for (size_t row = 0; row < std::size (cases); ++row)
    {
        SCOPED_TRACE (cases[row].text);
        const auto node = root.getChild (static_cast<int> (row));
        EXPECT_EQ (node[property::name].toString(), cases[row].name);
        EXPECT_EQ (node.getType().toString(), cases[row].type);
    }
}

class PresetIndexByFileName : public PresetFixture
{
protected:
    // Two presets share the file name same.qfpreset in A and B. Because Other sorts before same
    // inside B, the file order is A/same, B/Other, B/same, CAPS, z.
    PresetIndexByFileName()
    {
        writePreset ("A/same.qfpreset", "same");
        writePreset ("B/same.qfpreset", "same");
        writePreset ("B/Other.qfpreset", "Other");
        writePreset ("CAPS.QFPRESET", "CAPS");
        writePreset ("z.qfpreset", "z");
    }
};

TEST_F (PresetIndexByFileName, FirstMatchInTreeOrderWithLetterCase)
{
    const auto& model = makeLibrary();
    ASSERT_EQ (fileNames (model.getPresetFiles()),
               Names ({ "same.qfpreset", "Other.qfpreset", "same.qfpreset", "CAPS.QFPRESET", "z.qfpreset" }));

    // Matching is by exact file name, letter case included, and returns the first match in tree
    // order. A name in the wrong case, a missing name or a name without its extension all give 0,
    // the same as the first preset.
    const std::pair<const char*, int> cases[] = {
        { "same.qfpreset", 0 }, { "Other.qfpreset", 1 },   { "other.qfpreset", 0 },
        { "z.qfpreset", 4 },    { "missing.qfpreset", 0 }, { "z", 0 },
    };

    for (const auto& [fileName, index] : cases)
    {
        SCOPED_TRACE (fileName);
        EXPECT_EQ (model.findPresetIndexByFileName (fileName), index);
    }
}

TEST_F (PresetIndexByFileName, RebuildFindsAStateFromNoChosenFileByItsName)
{
    // With no chosen file, the preset name is matched against the file names: "z" finds 4 and
    // "same" finds the first of its two files at 0. "other" (wrong case) and "CAPS" (its file has
    // an upper-case extension) are not found and give -1.
    const std::pair<const char*, int> cases[] = {
        { "z", 4 }, { "Other", 1 }, { "same", 0 }, { "other", -1 }, { "CAPS", -1 }, { "- Init -", -1 },
    };

    auto& model = makeLibrary();

    for (const auto& [presetName, position] : cases)
    {
        SCOPED_TRACE (presetName);
        processor.setCurrentPresetName (presetName);
        // The program index is set to 7 before each rebuild, so a failed lookup shows up as 7 left
        // in place.
        processor.currentProgramIndex = 7;
        model.rebuildTree();

        // Found, the file gives the host its program; not found, the host's index stays.
        EXPECT_EQ (model.getCurrentPosition(), position);
        const auto program = position >= 0 ? programIndexOf (model.getPresetFiles()[position]) : 7;
        EXPECT_EQ (processor.currentProgramIndex.load(), program);
        EXPECT_EQ (processor.getCurrentPresetName(), presetName);
    }
}

TEST_F (PresetIndexByFileName, RebuildKeepsAChosenFileOverAnEarlierOneOfTheSameName)
{
    auto& model = makeLibrary();
    // With a file chosen, the rebuild points at B/same at index 2 rather than the earlier
    // same.qfpreset at index 0.
    const auto chosen = folder.getChildFile ("B/same.qfpreset");
    processor.setCurrentPresetName ("same");
    processor.setCurrentPresetFile (chosen);

    model.rebuildTree();

    EXPECT_EQ (model.getPresetFiles()[model.getCurrentPosition()], chosen);
    EXPECT_EQ (processor.currentProgramIndex.load(), programIndexOf (chosen));
}

TEST_F (PresetTree, EmptyOrMissingFolderGivesAnEmptyListAndNoCurrentPreset)
{
    // Even with no presets at all, a lookup by file name gives 0 rather than -1.
    EXPECT_EQ (makeLibrary().findPresetIndexByFileName ("x.qfpreset"), 0);

    // A missing folder gives the same empty library; because no current position is found, the
    // program index of 5 is left as it was.
    folder.deleteRecursively();
    processor.currentProgramIndex = 5;
    const auto& model = makeLibrary();

    EXPECT_EQ (model.getRootNode().getNumChildren(), 0);
    EXPECT_TRUE (model.getPresetFiles().isEmpty());
    EXPECT_EQ (model.getPresetCount(), 0);
    EXPECT_EQ (model.getCurrentPosition(), -1);
    EXPECT_EQ (processor.currentProgramIndex.load(), 5);
}

TEST_F (PresetTree, FavoritesNodeComesFirstOnlyWhileThereAreFavorites)
{
    const auto favourite = writePreset ("Zeta.qfpreset", "Zeta");
    auto& model = makeLibrary();
    EXPECT_EQ (childTypes (model.getRootNode()), Names ({ "Preset" }));

    // A new favourite shows in the tree only after rebuildTree.
    model.getFavoriteList().toggleFavorite (favourite.getFullPathName());
    model.rebuildTree();

    const auto first = model.getRootNode().getChild (0);
    EXPECT_EQ (childTypes (model.getRootNode()), Names ({ "Favorites", "Preset" }));
    EXPECT_EQ (first[property::name].toString(), "Favorites");
    EXPECT_EQ (first[property::path].toString(), "");
    // The Favorites node has no index property at all, unlike the root and folders, which hold -1.
    EXPECT_FALSE (first.hasProperty (property::index));

    // Deleting the favourite's file leaves the root with no children, so the Favorites node goes
    // too, though the favourite was never toggled off.
    favourite.deleteFile();
    model.rebuildTree();
    EXPECT_EQ (model.getRootNode().getNumChildren(), 0);
}

TEST_F (PresetTree, SymbolicLinksAreNeverFollowed)
{
    const auto inside = writePreset ("A/inside.qfpreset", "inside");
    // A/loop points back at the library folder and linked.qfpreset at a real preset; neither link
    // shows up in the tree or the file list.
    ASSERT_TRUE (folder.createSymbolicLink (folder.getChildFile ("A/loop"), true));
    ASSERT_TRUE (inside.createSymbolicLink (folder.getChildFile ("linked.qfpreset"), true));

    const auto& model = makeLibrary();

    EXPECT_EQ (childNames (model.getRootNode()), Names ({ "A" }));
    EXPECT_EQ (childNames (model.getRootNode().getChild (0)), Names ({ "inside" }));
    EXPECT_EQ (fileNames (model.getPresetFiles()), Names ({ "inside.qfpreset" }));
}
} // namespace
