/*
 * Checks relative paths, typed preset names and save folders against the preset folder, and builds
 * files from them only after the checks pass. makePresetSaveTarget checks the built file once more
 * after joining the parts.
 */
#include "presets/library/PresetPaths.h"

namespace qf
{
namespace
{
// "..", "..." and " . " are caught here. An empty part is not, so "a//b" passes.
bool isMadeOnlyOfDotsAndSpaces (const juce::String& part) { return part.isNotEmpty() && part.containsOnly (". "); }

// The folder itself counts, so a save straight into the preset folder is allowed.
bool isAtOrBelow (const juce::File& folder, const juce::File& file) { return file == folder || isInsideFolder (folder, file); }
} // namespace

bool isContainedRelativePath (const juce::String& relativePath, platform::FileNameRules rules)
{
    if (relativePath.startsWithChar ('/'))
        return false;

    if (rules == platform::FileNameRules::windows && relativePath.containsAnyOf (":\\"))
        return false;

    // For example, "Bank/../x" splits into "Bank", ".." and "x", and the ".." part makes the path
    // refused.
    const auto parts = juce::StringArray::fromTokens (relativePath, "/", {});

    for (const auto& part : parts)
        if (isMadeOnlyOfDotsAndSpaces (part))
            return false;

    return true;
}

juce::File resolveContainedPath (const juce::File& folder, const juce::String& relativePath)
{
    // A default File stands for no folder.
    if (folder == juce::File() || ! isContainedRelativePath (relativePath))
        return {};

    // The empty path is contained and names the folder itself.
    return relativePath.isEmpty() ? folder : platform::getFileBelow (folder, relativePath);
}

bool isUsablePresetName (const juce::String& typedName, platform::FileNameRules rules)
{
    return platform::isUsableRelativePath (typedName + ".qfpreset", rules);
}

juce::File makePresetSaveTarget (const juce::File& presetsFolder, const juce::File& targetFolder, const juce::String& typedName,
                                 platform::FileNameRules rules)
{
    if (targetFolder == juce::File() || ! isAtOrBelow (presetsFolder, targetFolder) || ! isUsablePresetName (typedName, rules))
        return {};

    // Usable parts are never "." or "..", so the target lies below the folder; a link on
    // the way could still lead out.
    const auto target = platform::getFileBelow (targetFolder, typedName + ".qfpreset");
    return isInsideFolder (presetsFolder, target) ? target : juce::File();
}
} // namespace qf
