/*
 * Parses outside XML only after checks: text is held to the size and structure limits first, and a
 * file is read, stripped of a byte order mark and checked as UTF-8 before that.
 */
#include "engine/formats/SafeXml.h"

#include "engine/formats/InputLimits.h"
#include "engine/formats/Utf8Text.h"
#include "engine/formats/XmlStructureScan.h"
#include "engine/platform/RegularFileReader.h"

namespace qf
{
std::unique_ptr<juce::XmlElement> parseXmlSafely (const juce::String& text)
{
    // The size is measured in UTF-8 bytes, the same unit as the limit on file reads.
    if (text.getNumBytesAsUTF8() > maximumDocumentSize || ! hasSafeXmlStructure (text, maximumXmlDepth, maximumXmlAttributeSize))
        return nullptr;

    return juce::XmlDocument (text).getDocumentElement();
}

std::unique_ptr<juce::XmlElement> parseXmlFileSafely (const juce::File& file)
{
    const auto content = platform::readRegularFile (file, maximumDocumentSize);

    if (! content.has_value())
        return nullptr;

    const auto* bytes = static_cast<const char*> (content->getData());
    auto size = content->getSize();

    if (size >= 3 && juce::CharPointer_UTF8::isByteOrderMark (bytes))
    {
        bytes += 3;
        size -= 3;
    }

    const auto text = makeStringFromUtf8 (bytes, size);
    return text.has_value() ? parseXmlSafely (*text) : nullptr;
}
} // namespace qf
