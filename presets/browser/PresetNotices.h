#pragma once

// The one-line notices of the browser and its save window, in English; drawn through the
// translation. Few on purpose, so the same fault always reads the same.
namespace presetNotices
{
// A typed, pasted or imported name that cannot become a file or folder here.
inline constexpr const char* unusableName = "That name can't be used as a file name.";

// An import that wrote nothing: the file is no preset or no archive of presets, or is
// damaged, or what it holds could not be written.
inline constexpr const char* importFailed = "The file could not be imported.";

// The name was fine but the file could not be written (folder not writable, disk full).
inline constexpr const char* saveFailed = "The preset could not be saved.";
} // namespace presetNotices
