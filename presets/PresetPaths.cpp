/*
 * Decides whether a relative path stays inside a folder, and joins such a path to that folder.
 * makePresetSaveTarget needs both: the target at or below the preset folder, a contained name, and
 * a joined file inside the preset folder.
 */
#include "presets/PresetPaths.h"

namespace qf
{
namespace
{
// Parts such as ".", ".." and ". ." count; an empty part does not.
bool isMadeOnlyOfDotsAndSpaces (const juce::String& part) { return part.isNotEmpty() && part.containsOnly (". "); }

bool isAtOrBelow (const juce::File& folder, const juce::File& file) { return file == folder || isInsideFolder (folder, file); }
} // namespace

bool isContainedRelativePath (const juce::String& relativePath)
{
    // A leading "/" makes the path absolute, and a colon or backslash could name a drive, a stream
    // or another separator.
    if (relativePath.startsWithChar ('/') || relativePath.containsAnyOf (":\\"))
        return false;

    const auto parts = juce::StringArray::fromTokens (relativePath, "/", {});

    for (const auto& part : parts)
        if (isMadeOnlyOfDotsAndSpaces (part))
            return false;

    return true;
}

juce::File resolveContainedPath (const juce::File& folder, const juce::String& relativePath)
{
    if (folder == juce::File() || ! isContainedRelativePath (relativePath))
        return {};

    if (relativePath.isEmpty())
        return folder;

    // The File constructor turns "/" into the platform separator and drops empty parts.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString() + relativePath);
}

juce::File makePresetSaveTarget (const juce::File& presetsFolder, const juce::File& targetFolder, const juce::String& typedName)
{
    // isAtOrBelow also accepts the preset folder itself as the target.
    if (! isAtOrBelow (presetsFolder, targetFolder))
        return {};

    if (! isContainedRelativePath (typedName))
        return {};

    const auto target = resolveContainedPath (targetFolder, typedName + ".qfpreset");

    // The joined file is checked again, e.g. target Foo and name "Bar" gives Foo/Bar.qfpreset.
    if (target == juce::File() || ! isInsideFolder (presetsFolder, target))
        return {};

    return target;
}
} // namespace qf
