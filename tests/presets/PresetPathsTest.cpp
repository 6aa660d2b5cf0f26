/*
 * Checks qf::makePresetSaveTarget and qf::isInsideFolder against a real Presets folder made inside
 * a temporary data folder. A typed name becomes a .qfpreset file below the target folder. A name
 * or target that could resolve outside the preset folder, including through a symbolic link,
 * yields a default juce::File instead. isInsideFolder counts only paths strictly below the folder.
 */
#include "presets/PresetPaths.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
class PresetPaths : public testing::Test
{
protected:
    // The folder is made in the constructor, so it exists on disk before any test body runs; gtest
    // builds the fixture anew for each test.
    PresetPaths() { presetsFolder.createDirectory(); }

    TemporaryDataFolder dataFolder;
    const juce::File presetsFolder { dataFolder.getFolder().getChildFile ("Presets") };
};

TEST_F (PresetPaths, TypedNamesSaveBelowTheTargetFolder)
{
    // Doubled slashes collapse, and trailing or inner dots stay as typed. An empty name or a
    // trailing slash still yields a file named only by the extension.
    const std::pair<const char*, const char*> cases[] = {
        { "Bar", "Bar.qfpreset" },
        { "Foo/Bar", "Foo/Bar.qfpreset" },
        { "Foo/Baz/Bar", "Foo/Baz/Bar.qfpreset" },
        { "", ".qfpreset" },
        { "Foo/", "Foo/.qfpreset" },
        { "Foo//Bar", "Foo/Bar.qfpreset" },
        { "Wait...", "Wait....qfpreset" },
        { "a..b", "a..b.qfpreset" },
        { "~Pad", "~Pad.qfpreset" },
    };

    const auto target = presetsFolder.getChildFile ("User");

    for (const auto& [name, relativePath] : cases)
    {
        SCOPED_TRACE (name);
        const juce::File expected (target.getFullPathName() + "/" + relativePath);
        EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, target, name), expected);
    }
}

TEST_F (PresetPaths, NamesThatCouldLeaveThePresetFolderAreRefused)
{
    // Dot segments, even padded with spaces, absolute and drive paths, colons and backslashes must
    // each give a default juce::File.
    const char* const names[] = {
        "..",  "../x",   "a/../../x", "a/..", ".",   "./x",  "..  /x", ". ./x",
        "...", "/etc/x", "C:x",       "C:/x", "a:b", "a\\b", "..\\x",  "\\\\server\\share\\x",
    };

    for (const auto* name : names)
    {
        SCOPED_TRACE (name);
        EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, presetsFolder, name), juce::File());
    }
}

TEST_F (PresetPaths, TargetFolderMustLieInThePresetFolder)
{
    const auto outside = dataFolder.getFolder().getChildFile ("Outside");
    ASSERT_TRUE (outside.createDirectory());
    // Makes Presets/Linked a symbolic link to the Outside folder, so anything reached through it
    // resolves outside.
    ASSERT_TRUE (outside.createSymbolicLink (presetsFolder.getChildFile ("Linked"), true));

    const juce::File refused[] = {
        outside,
        dataFolder.getFolder().getChildFile ("Presets2"),
        presetsFolder.getChildFile ("Linked"),
        presetsFolder.getChildFile ("Linked/Deeper"),
        juce::File(),
    };

    for (const auto& target : refused)
    {
        SCOPED_TRACE (target.getFullPathName());
        EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, target, "x"), juce::File());
    }

    // A name may not pass through a link either, and an empty preset folder refuses everything; an
    // ordinary name in the preset folder itself succeeds.
    EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, presetsFolder, "Linked/x"), juce::File());
    EXPECT_EQ (qf::makePresetSaveTarget (juce::File(), presetsFolder, "x"), juce::File());
    EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, presetsFolder, "x"), presetsFolder.getChildFile ("x.qfpreset"));
}

TEST_F (PresetPaths, InsideMeansStrictlyBelowWithoutLinks)
{
    EXPECT_TRUE (qf::isInsideFolder (presetsFolder, presetsFolder.getChildFile ("a/b.qfpreset")));
    // The folder is not inside itself, a sibling whose name starts the same is not inside, and a
    // path through ../ leaves it.
    EXPECT_FALSE (qf::isInsideFolder (presetsFolder, presetsFolder));
    EXPECT_FALSE (qf::isInsideFolder (presetsFolder, dataFolder.getFolder().getChildFile ("Presets2/a")));
    EXPECT_FALSE (qf::isInsideFolder (presetsFolder, presetsFolder.getChildFile ("../a")));
    EXPECT_FALSE (qf::isInsideFolder (juce::File(), presetsFolder));
}
} // namespace
