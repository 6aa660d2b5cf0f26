#pragma once

namespace qf
{
// Folders below the preset folder whose presets the browser lists: a preset in folder C
// inside B inside A inside the preset folder is the deepest. Imports and downloads write no
// deeper, so no deeper folder holds a temporary file of theirs.
inline constexpr int shownPresetFolderDepth = 3;
} // namespace qf
