#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qf
{
// Every XML document that comes from outside (preset files, host state, clipboard text,
// favourites, settings) is parsed here. A document that declares a DOCTYPE or entities is
// refused: the framework's parser can be driven into endless entity expansion and would
// load external DTDs. Parsing works on text only, so nothing a document names is opened.
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text);

// Reads the whole file as text, then parses it as above; nullptr when it cannot be read.
std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file);
} // namespace qf
