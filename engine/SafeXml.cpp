/*
 * Refuses XML text with DOCTYPE or entity markup, else parses it; the file form loads the text
 * first and hands it on.
 */
#include "engine/SafeXml.h"

namespace qf
{
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text)
{
    // A plain substring test, so these markers inside a comment or attribute value also cause
    // refusal.
    if (text.contains ("<!DOCTYPE") || text.contains ("<!ENTITY"))
        return nullptr;

    return juce::XmlDocument (text).getDocumentElement();
}

std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file)
{
    if (! file.existsAsFile())
        return nullptr;

    return parseXmlSafely (file.loadFileAsString());
}
} // namespace qf
