/*
 * Finds preset files by a recursive walk that appends into one shared array, skipping hidden
 * entries and symbolic links, then sorts the result by full path ignoring case.
 */
#include "engine/presetfiles/PresetFileSearch.h"

namespace qf
{
namespace
{
constexpr int maximumFolderDepth = 32;

void collectPresetFiles (const juce::File& folder, int depth, juce::Array<juce::File>& found)
{
    for (const auto& entry :
         juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles))
    {
        const auto& file = entry.getFile();

        // Tested first, so a link to a folder is not entered and a link to a preset file is not
        // listed.
        if (file.isSymbolicLink())
            continue;

        if (entry.isDirectory())
        {
            // The top folder is depth 0, so subfolders down to depth 32 are searched, but none
            // below that.
            if (depth < maximumFolderDepth)
                collectPresetFiles (file, depth + 1, found);
        }
        else if (hasPresetExtension (file))
        {
            found.add (file);
        }
    }
}

struct FullPathIgnoringCase
{
    static int compareElements (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().compareIgnoreCase (b.getFullPathName());
    }
};
} // namespace

bool hasPresetExtension (const juce::File& file) { return file.getFileName().endsWithIgnoreCase (".qfpreset"); }

juce::Array<juce::File> findPresetFilesBelow (const juce::File& folder)
{
    juce::Array<juce::File> found;

    if (folder == juce::File() || ! folder.isDirectory())
        return found;

    collectPresetFiles (folder, 0, found);

    FullPathIgnoringCase order;
    // Passing true keeps paths that differ only in letter case in the order the walk found them.
    found.sort (order, true);
    return found;
}
} // namespace qf
