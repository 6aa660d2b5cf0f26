#pragma once

#include <cstddef>

namespace qf
{
// A state or preset is about a kilobyte; anything read from outside (host state, preset
// files, settings, favourites, pasted text) larger than this is refused before parsing,
// so no document can take long to read.
inline constexpr size_t maximumDocumentSize = 1024 * 1024;

// Our documents nest three elements deep; the framework's parser recurses once per level.
inline constexpr int maximumXmlDepth = 64;

// Our longest attribute value, a preset name saved as character references, takes under
// 3 KiB. The framework's parser copies a value again for every reference in it, so a long
// one full of references costs time with the square of its length.
inline constexpr size_t maximumXmlAttributeSize = 16 * 1024;

// Longer preset names are cut to this many characters where they come in, which also
// bounds the size of every state we save.
inline constexpr int maximumPresetNameLength = 256;
} // namespace qf
