#pragma once

// The host programs of a freshly unpacked preset folder, in their order: the factory
// presets, then the user's default.
inline const char* const factoryProgramOrder[] = {
    "01 Fully Funked",   "02 Sidechain Pumper", "03 Squished And Crispy",
    "04 Starting Point", "05 ChunkThumper",     "06 Phantasmagorical",
    "07 Gentle Glue",    "08 Vocal Presence",   "09 Drum Smash",
    "10 Bass Thickener", "11 Shimmer Top",      "12 Broadcast Ready",
    "13 Parallel Crush", "14 Lo-Fi Pump",       "15 Scooped Mids",
    "16 Snare Crack",    "17 Ambient Wash",     "18 Transient Tamer",
    "19 Mix Bus Magic",  "20 Nuclear Option",   "Sidechained",
    "Default",
};
