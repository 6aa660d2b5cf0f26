/*
 * Checks the preset naming rules and path helpers. isUsablePresetName decides whether a typed name
 * can become a visible file, and makePresetSaveTarget turns a name into a .qfpreset file below a
 * target folder or returns an empty File when refused. isInsideFolder decides containment. Most
 * cases run under both posix and windows rules whatever the running system, so each system's
 * limits can be tested on one machine.
 */
#include "presets/library/PresetPaths.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
class PresetPaths : public testing::Test
{
protected:
    PresetPaths() { presetsFolder.createDirectory(); }

    // Four bytes of UTF-8 each.
    static juce::String emojiName (int count)
    {
        // For example, 61 emoji are 244 UTF-8 bytes but 122 UTF-16 units, which lets one name fit
        // one system's length limit and not the other's.
        return juce::String::repeatedString (juce::String::charToString (0x1f3b8), count);
    }

    // Both rule sets, tried in turn by the loops below.
    static constexpr qf::platform::FileNameRules bothRules[] = { qf::platform::FileNameRules::posix,
                                                                 qf::platform::FileNameRules::windows };

    TemporaryDataFolder dataFolder;
    // The preset folder; siblings in the data folder provide the outside cases.
    const juce::File presetsFolder { dataFolder.getFolder().getChildFile ("Presets") };
};

TEST_F (PresetPaths, TypedNamesSaveBelowTheTargetFolder)
{
    // 246 letters plus 9 for ".qfpreset" make 255 and are accepted, as are 61 emoji at 244 + 9 =
    // 253 bytes. Dots, a leading tilde and outer spaces survive, since the extension follows them.
    const std::pair<juce::String, juce::String> cases[] = {
        { "Bar", "Bar.qfpreset" },
        { "Foo/Bar", "Foo/Bar.qfpreset" },
        { "Foo/Baz/Bar", "Foo/Baz/Bar.qfpreset" },
        { "Wait...", "Wait....qfpreset" },
        { "a..b", "a..b.qfpreset" },
        { "~Pad", "~Pad.qfpreset" },
        { " Lead ", " Lead .qfpreset" },
        { emojiName (60), emojiName (60) + ".qfpreset" },
        { emojiName (61), emojiName (61) + ".qfpreset" },
        { juce::String::repeatedString ("a", 246), juce::String::repeatedString ("a", 246) + ".qfpreset" },
    };

    const auto target = presetsFolder.getChildFile ("User");

    for (const auto rules : bothRules)
        for (const auto& [name, relativePath] : cases)
        {
            SCOPED_TRACE (name);
            // Built from the full path text, so the expected file does not depend on the helper
            // under test.
            const juce::File expected (target.getFullPathName() + "/" + relativePath);
            EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, target, name, rules), expected);
        }
}

TEST_F (PresetPaths, NamesThatCannotBecomeAVisibleFileAreRefusedEverywhere)
{
    // Every name here is refused under both rules, and the save target is then an empty File.
    const juce::String names[] = {
        // Could leave the preset folder.
        "..",
        "../x",
        "a/../../x",
        "a/..",
        ".",
        "./x",
        "..  /x",
        ". ./x",
        "...",
        "/etc/x",
        "..\\x",
        // A backslash: Windows cannot hold it and archives take it for a separator.
        "a\\b",
        "Back\\slash",
        "\\\\server\\share\\x",
        // Empty, or empty or hidden once trimmed, as a whole or in a part.
        "",
        " ",
        "Foo/",
        "Foo//Bar",
        "Foo/ /Bar",
        "/Bar",
        ".hidden",
        "  .hidden",
        "Foo/.hidden",
        ".Foo/Bar",
        // Line breaks and other control characters.
        "Line\nBreak",
        "Line\rBreak",
        "Tab\tName",
        "Bell\x07",
        "Del\x7f",
        juce::String::charToString (0x2028) + "x",
        juce::String::charToString (0x85) + "x",
        // Longer than a file name may be with the extension added.
        juce::String::repeatedString ("a", 247),
        emojiName (124),
    };

    for (const auto rules : bothRules)
        for (const auto& name : names)
        {
            SCOPED_TRACE (name);
            EXPECT_FALSE (qf::isUsablePresetName (name, rules));
            EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, presetsFolder, name, rules), juce::File());
        }
}

TEST_F (PresetPaths, LinuxTakesWhatOnlyWindowsRefuses)
{
    // Windows refuses these reserved characters and device names. A device name counts with an
    // extension (aux.Pad) and as a folder part (Aux/Pad), and a folder part ending in a dot or a
    // space is refused too.
    const juce::String names[] = {
        "Bass: Deep", "C:x",       "C:/x",      "Stream:name",
        "Pipe|Line",  "Why?",      "Star*",     "<Tag>",
        "\"Quoted\"", "CON",       "con",       "Nul",
        "aux.Pad",    "COM1",      "lpt9",      "COM" + juce::String::charToString (0xb9),
        "Aux/Pad",    "Folder./x", "Folder /x",
    };

    for (const auto& name : names)
    {
        SCOPED_TRACE (name);
        // Under posix rules each name maps straight to a file below the folder.
        EXPECT_TRUE (qf::isUsablePresetName (name, qf::platform::FileNameRules::posix));
        EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, presetsFolder, name, qf::platform::FileNameRules::posix),
                   juce::File (presetsFolder.getFullPathName() + "/" + name + ".qfpreset"));

        EXPECT_FALSE (qf::isUsablePresetName (name, qf::platform::FileNameRules::windows));
        EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, presetsFolder, name, qf::platform::FileNameRules::windows),
                   juce::File());
    }

    // Windows counts UTF-16 units, Linux bytes: 62 emoji fit only Windows.
    EXPECT_TRUE (qf::isUsablePresetName (emojiName (62), qf::platform::FileNameRules::windows));
    // 62 emoji are 248 bytes, 257 with the extension, over the posix limit; as 124 UTF-16 units
    // plus 9 they fit the windows one.
    EXPECT_FALSE (qf::isUsablePresetName (emojiName (62), qf::platform::FileNameRules::posix));
    // COM10 and Console are longer than a device name, so windows rules accept them.
    EXPECT_TRUE (qf::isUsablePresetName ("COM10", qf::platform::FileNameRules::windows));
    EXPECT_TRUE (qf::isUsablePresetName ("Console", qf::platform::FileNameRules::windows));
}

TEST_F (PresetPaths, TheRunningSystemsRulesAreTheDefault)
{
#if JUCE_WINDOWS
    EXPECT_EQ (qf::platform::getSystemFileNameRules(), qf::platform::FileNameRules::windows);
#else
    EXPECT_EQ (qf::platform::getSystemFileNameRules(), qf::platform::FileNameRules::posix);
#endif
    // Called without rules, so the system rules apply: the target for "Bass: Deep" is empty
    // exactly when those rules are not posix.
    EXPECT_NE (qf::makePresetSaveTarget (presetsFolder, presetsFolder, "Bass: Deep") == juce::File(),
               qf::platform::getSystemFileNameRules() == qf::platform::FileNameRules::posix);
}

TEST_F (PresetPaths, TargetFolderMustLieInThePresetFolder)
{
    const auto outside = dataFolder.getFolder().getChildFile ("Outside");
    ASSERT_TRUE (outside.createDirectory());
    ASSERT_TRUE (outside.createSymbolicLink (presetsFolder.getChildFile ("Linked"), true));

    // The refused targets are a folder outside, a sibling whose name starts with Presets, a link
    // inside that points out, a folder below that link, and an empty File.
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

    // A typed name that passes through the link is refused too, and an empty preset folder refuses
    // every name.
    EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, presetsFolder, "Linked/x"), juce::File());
    EXPECT_EQ (qf::makePresetSaveTarget (juce::File(), presetsFolder, "x"), juce::File());
    EXPECT_EQ (qf::makePresetSaveTarget (presetsFolder, presetsFolder, "x"), presetsFolder.getChildFile ("x.qfpreset"));
}

TEST_F (PresetPaths, InsideMeansStrictlyBelowWithoutLinks)
{
    EXPECT_TRUE (qf::isInsideFolder (presetsFolder, presetsFolder.getChildFile ("a/b.qfpreset")));
    // The folder itself does not count as inside it.
    EXPECT_FALSE (qf::isInsideFolder (presetsFolder, presetsFolder));
    // Presets2 shares the folder's text as a prefix, yet lies outside it.
    EXPECT_FALSE (qf::isInsideFolder (presetsFolder, dataFolder.getFolder().getChildFile ("Presets2/a")));
    // "../a" resolves to a sibling, so it is outside.
    EXPECT_FALSE (qf::isInsideFolder (presetsFolder, presetsFolder.getChildFile ("../a")));
    EXPECT_FALSE (qf::isInsideFolder (juce::File(), presetsFolder));
}
} // namespace
