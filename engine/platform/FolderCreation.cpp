/*
 * Creates folders without following a link at the name. makeFolder checks once with lookAt,
 * refuses any name that is not missing, and looks again after a failed createDirectory.
 * makeFolderWithParents recurses up to the top first, then makes each level on the way down.
 */
#include "engine/platform/FolderCreation.h"

#include "engine/platform/FileLook.h"

namespace qf::platform
{
FolderMade makeFolder (const juce::File& folder)
{
    const auto look = lookAt (folder);

    if (look.isFolder())
        return FolderMade::existed;

    if (look.kind != FileLook::Kind::missing)
        return FolderMade::notAFolder;

    if (folder.createDirectory())
        return FolderMade::created;

    return lookAt (folder).isFolder() ? FolderMade::existed : FolderMade::failed;
}

bool makeFolderWithParents (const juce::File& folder)
{
    if (folder.isDirectory())
        return true;

    const auto parent = folder.getParentDirectory();
    // At the root the parent equals the folder, so the recursion ends there with failure.
    if (parent == folder || ! makeFolderWithParents (parent))
        return false;

    const auto made = makeFolder (folder);
    return made == FolderMade::existed || made == FolderMade::created;
}
} // namespace qf::platform
