#include "engine/formats/ArchiveEntryName.h"

namespace qf
{
ArchiveEntryName readArchiveEntryName (const juce::String& storedName, platform::FileNameRules rules)
{
    const auto path = storedName.replaceCharacter ('\\', '/');

    if (path.endsWithChar ('/'))
        return { ArchiveEntryName::Kind::folder, {} };

    const auto parts = juce::StringArray::fromTokens (path, "/", {});

    // Empty parts and parts made only of dots and spaces (Windows trims ".. " to "..") come
    // first: such a name is never taken for a hidden one.
    for (const auto& part : parts)
        if (part.trim().isEmpty() || part.containsOnly (". "))
            return {};

    for (const auto& part : parts)
        if (part.startsWithChar ('.'))
            return { ArchiveEntryName::Kind::hidden, {} };

    if (! platform::isUsableRelativePath (path, rules))
        return {};

    return { ArchiveEntryName::Kind::file, path };
}
} // namespace qf
