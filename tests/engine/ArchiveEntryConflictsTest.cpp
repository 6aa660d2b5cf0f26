#include "engine/formats/ArchiveEntryConflicts.h"

#include <gtest/gtest.h>

namespace
{
std::vector<qf::ZipEntryRecord> entriesNamed (const std::vector<const char*>& names)
{
    std::vector<qf::ZipEntryRecord> entries;

    for (const auto* name : names)
        entries.push_back ({ juce::String::fromUTF8 (name) });

    return entries;
}

// Two entries conflict when the file system would take their names as one: a file and a
// folder, or one file twice. Case counts only where the file system ignores it.
TEST (ArchiveEntryConflicts, AFileAndAFolderOrOneFileTwiceConflict)
{
    struct Case
    {
        std::vector<const char*> names;
        bool conflictExactly;
        bool conflictIgnoringCase;
    };
    const Case cases[] = {
        { { "Good.qfpreset", "X", "X/y.qfpreset" }, true, true },
        { { "X/y.qfpreset", "Good.qfpreset", "X" }, true, true },
        { { "Sub/X", "Sub/X/y.qfpreset" }, true, true },
        { { "Sub/X/Z/y.qfpreset", "Sub/X" }, true, true },
        { { "X", "X/" }, true, true },
        { { "X/Y/", "X" }, true, true },
        { { "X\\", "X" }, true, true },
        { { "X", "X\\y.qfpreset" }, true, true },
        { { "A.qfpreset", "A.qfpreset" }, true, true },
        { { "Sub/A.qfpreset", "Sub\\A.qfpreset" }, true, true },
        { { "X", "x/y.qfpreset" }, false, true },
        { { "a.qfpreset", "A.qfpreset" }, false, true },
        // Names that only share a beginning, folders named twice, hidden and unusable entries.
        { { "X", "X-a/y.qfpreset", "X.qfpreset", "X y/z.qfpreset" }, false, false },
        { { "X/", "X/", "X/a.qfpreset", "X/b.qfpreset", "X\\c.qfpreset" }, false, false },
        { { "X", "X/.hidden", "__MACOSX/._X", ".X/y.qfpreset" }, false, false },
        { { "X", "X/../y.qfpreset" }, false, false },
        { {}, false, false },
    };

    for (const auto& c : cases)
    {
        const auto entries = entriesNamed (c.names);
        SCOPED_TRACE (juce::StringArray (c.names.data(), static_cast<int> (c.names.size())).joinIntoString (", "));
        EXPECT_EQ (qf::hasConflictingEntries (entries, false), c.conflictExactly);
        EXPECT_EQ (qf::hasConflictingEntries (entries, true), c.conflictIgnoringCase);
    }
}

TEST (ArchiveEntryConflicts, NamesAreComparedAsThisFileSystemCompares)
{
    const auto entries = entriesNamed ({ "X", "x/y.qfpreset" });
    EXPECT_EQ (qf::hasConflictingEntries (entries), ! juce::File::areFileNamesCaseSensitive());
}
} // namespace
