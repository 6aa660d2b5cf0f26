#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qf
{
// Every XML document that comes from outside (preset files, host state, clipboard text,
// favourites, settings) is parsed here. A document larger than maximumDocumentSize, nested
// deeper than maximumXmlDepth, with an attribute value over maximumXmlAttributeSize, or
// outside the structure hasSafeXmlStructure accepts (a DOCTYPE with its entities among it)
// is refused before the framework's parser sees it.
// Parsing works on text only, so nothing a document names is opened.
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text);

// Reads the file with readRegularFile (a UTF-8 byte order mark is skipped), checks that it
// is UTF-8, then parses it as above; nullptr when any step fails.
std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file);
} // namespace qf
