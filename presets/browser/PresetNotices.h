#pragma once

// The one-line notices of the browser and its save window, in English; drawn through the
// translation. Few on purpose, so the same fault always reads the same.
namespace presetNotices
{
// A typed, pasted or imported name that cannot become a file or folder here.
inline constexpr const char* unusableName = "That name can't be used as a file name.";

// The name was fine but the file could not be written (folder not writable, disk full).
inline constexpr const char* saveFailed = "The preset could not be saved.";

// An import that could not be applied or written whole: a file of another kind, a damaged
// archive, an entry that cannot be written here, a full disk.
inline constexpr const char* importFailed = "The file could not be imported.";

// An export that could not be planned, read or written; nothing was written.
inline constexpr const char* exportFailed = "The export could not be written.";
} // namespace presetNotices
