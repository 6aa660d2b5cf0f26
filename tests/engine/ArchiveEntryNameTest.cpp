/*
 * Tests qf::readArchiveEntryName and qf::platform::getFileBelow. The first sorts a stored zip
 * entry name into file, folder, hidden or unusable. It gives a forward-slash relative path only
 * for files. The second places a relative path under a folder. Most cases run under the POSIX name
 * rules, and a second loop shows names that only the Windows rules refuse.
 */
#include "engine/formats/ArchiveEntryName.h"

#include <gtest/gtest.h>

namespace
{
using Kind = qf::ArchiveEntryName::Kind;

TEST (ArchiveEntryName, EveryStoredNameIsAFileAFolderHiddenOrRefused)
{
    struct Case
    {
        const char* storedName;
        Kind kind;
        // Empty for every kind but file, as every case below expects.
        const char* relativePath;
    };

    // As the cases show, backslashes become forward slashes, and a trailing separator of either
    // kind makes a folder. Dot-led names and __MACOSX entries are hidden. Empty, absolute,
    // dot-only, blank, doubled-separator and line-break names are unusable. Dots inside a name, as
    // in a..b, still leave a file.
    const Case cases[] = {
        { "Lead.qfpreset", Kind::file, "Lead.qfpreset" },
        { "Bass/Deep.qfpreset", Kind::file, "Bass/Deep.qfpreset" },
        { "Bass\\Deep.qfpreset", Kind::file, "Bass/Deep.qfpreset" },
        { "~.qfpreset", Kind::file, "~.qfpreset" },
        { "~/x.qfpreset", Kind::file, "~/x.qfpreset" },
        { "a..b.qfpreset", Kind::file, "a..b.qfpreset" },
        { "Bass/", Kind::folder, "" },
        { "Bass\\", Kind::folder, "" },
        { ".Hidden.qfpreset", Kind::hidden, "" },
        { "__MACOSX/._Lead.qfpreset", Kind::hidden, "" },
        { ".git/x.qfpreset", Kind::hidden, "" },
        { "", Kind::unusable, "" },
        { "../Up.qfpreset", Kind::unusable, "" },
        { "..\\Up.qfpreset", Kind::unusable, "" },
        { "Sub/../../Up.qfpreset", Kind::unusable, "" },
        { "./x.qfpreset", Kind::unusable, "" },
        { "Sub/.../x.qfpreset", Kind::unusable, "" },
        { "Sub/.. /x.qfpreset", Kind::unusable, "" },
        { "/etc/x.qfpreset", Kind::unusable, "" },
        { "Sub//x.qfpreset", Kind::unusable, "" },
        { "Sub/ /x.qfpreset", Kind::unusable, "" },
        { "Line\nBreak.qfpreset", Kind::unusable, "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.storedName);
        const auto name = qf::readArchiveEntryName (c.storedName, qf::platform::FileNameRules::posix);
        EXPECT_EQ (name.kind, c.kind);
        EXPECT_EQ (name.relativePath, juce::String (c.relativePath));
    }

    // Only Windows refuses these.
    for (const auto* storedName : { "C:/x.qfpreset", "Pipe|Line.qfpreset", "CON.qfpreset" })
    {
        SCOPED_TRACE (storedName);
        // The same stored name is read under both rule sets, so only the rules decide the result.
        EXPECT_EQ (qf::readArchiveEntryName (storedName, qf::platform::FileNameRules::posix).kind, Kind::file);
        EXPECT_EQ (qf::readArchiveEntryName (storedName, qf::platform::FileNameRules::windows).kind, Kind::unusable);
    }
}

TEST (ArchiveEntryName, AFileBelowAFolderKeepsALeadingTildeAsAName)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Presets");
    // The expectations check that a leading tilde stays a literal child name below the folder
    // rather than standing for a home folder.
    const auto tilde = qf::platform::getFileBelow (folder, "~.qfpreset");
    const auto belowTilde = qf::platform::getFileBelow (folder, "~/x.qfpreset");

    EXPECT_EQ (tilde.getParentDirectory(), folder);
    EXPECT_EQ (tilde.getFileName(), "~.qfpreset");
    EXPECT_EQ (belowTilde.getParentDirectory().getParentDirectory(), folder);
    EXPECT_EQ (belowTilde.getParentDirectory().getFileName(), "~");
}
} // namespace
