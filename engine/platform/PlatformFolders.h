#pragma once

#include <juce_core/juce_core.h>

namespace qf::platform
{
// Environment variable that moves the machine-wide data folder (tests, portable installs).
inline constexpr const char* dataFolderVariable = "VEXMOOR_DATA_DIR";

// The machine-wide application-data folder that holds the shared preset folder and the
// global settings file. Windows: the common application-data folder. Linux: the user's
// data folder ($XDG_DATA_HOME, else ~/.local/share), since the machine-wide one is not
// writable by users. VEXMOOR_DATA_DIR overrides both. An empty result means "no folder":
// callers then skip their file work rather than build paths at the filesystem root.
juce::File getMachineDataFolder();
} // namespace qf::platform
