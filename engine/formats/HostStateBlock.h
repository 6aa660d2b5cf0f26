#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qf
{
// Reads the framework's XML state block (magic "VC2!", a signed 32-bit length, UTF-8
// text) as a host hands it back. Returns nullptr when the block is too short, has another
// magic or a length that is not positive, when its text is not UTF-8 or larger than
// maximumDocumentSize, or when it is no safe XML document. A length beyond the block uses
// only the bytes present; a zero byte ends the text.
std::unique_ptr<juce::XmlElement> parseHostStateBlock (const void* data, int sizeInBytes);
} // namespace qf
