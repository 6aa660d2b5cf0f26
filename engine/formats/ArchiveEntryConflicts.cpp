#include "engine/formats/ArchiveEntryConflicts.h"

#include "engine/formats/ArchiveEntryName.h"

#include <algorithm>

namespace qf
{
namespace
{
// A file's relative path as it is, a folder's with a "/" after it, so that a folder sorts
// among the paths that lie in it.
juce::String readNameKey (const ZipEntryRecord& entry, bool namesIgnoreCase)
{
    auto name = readArchiveEntryName (entry.name);
    juce::String ending;

    if (name.kind == ArchiveEntryName::Kind::folder)
    {
        name = readArchiveEntryName (entry.name.trimCharactersAtEnd ("/\\"));
        ending = "/";
    }

    if (name.kind != ArchiveEntryName::Kind::file)
        return {};

    const auto key = name.relativePath + ending;
    return namesIgnoreCase ? key.toLowerCase() : key;
}
} // namespace

bool hasConflictingEntries (const std::vector<ZipEntryRecord>& entries, bool namesIgnoreCase)
{
    std::vector<juce::String> keys;
    keys.reserve (entries.size());

    for (const auto& entry : entries)
        if (auto key = readNameKey (entry, namesIgnoreCase); key.isNotEmpty())
            keys.push_back (std::move (key));

    std::sort (keys.begin(), keys.end());

    for (auto key = keys.begin(); key != keys.end(); ++key)
    {
        if (key->endsWithChar ('/'))
            continue;

        // The same file twice, or anything that lies in a folder of the file's name.
        const auto asFolder = *key + "/";
        const auto next = std::lower_bound (key + 1, keys.end(), asFolder);

        if ((key + 1 != keys.end() && key[1] == *key) || (next != keys.end() && next->startsWith (asFolder)))
            return true;
    }

    return false;
}
} // namespace qf
