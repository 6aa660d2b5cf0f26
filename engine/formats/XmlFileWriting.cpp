/*
 * Serialises an element into memory and hands the bytes to the atomic file writer.
 */
#include "engine/formats/XmlFileWriting.h"

#include "engine/platform/AtomicFileWriter.h"

namespace qf
{
bool writeXmlFile (const juce::XmlElement& document, const juce::File& target)
{
    juce::MemoryOutputStream text;
    document.writeTo (text);
    return platform::writeFileAtomically (target, text.getMemoryBlock());
}
} // namespace qf
