/*
 * Decides whether writing a file would stay inside a folder, by walking the file's parents upward.
 */
#include "engine/formats/FolderContainment.h"

namespace qf
{
bool isInsideFolder (const juce::File& folder, const juce::File& file)
{
    if (folder == juce::File() || ! file.isAChildOf (folder))
        return false;

    // The walk stops at the folder, so only the folders in between are checked, and the root check
    // ends it when paths never meet.
    for (auto step = file.getParentDirectory(); step != folder && ! step.isRoot(); step = step.getParentDirectory())
        if (step.isSymbolicLink())
            return false;

    return true;
}
} // namespace qf
