#pragma once

#include <juce_core/juce_core.h>

namespace qf
{
// Writes the element as a document in the framework's default format, whole or not at
// all: the old file stays as it was when any write, the flush or the close fails (a full
// disk). True when the file now holds the document.
bool writeXmlFile (const juce::XmlElement& document, const juce::File& target);
} // namespace qf
