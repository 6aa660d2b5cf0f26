/*
 * Unwraps a framework XML state block as a host returns it: it checks the header, trims the text
 * to the bytes present and to the first zero byte, then passes it through the UTF-8 check and the
 * safe XML parser.
 */
#include "engine/formats/HostStateBlock.h"

#include "engine/formats/InputLimits.h"
#include "engine/formats/SafeXml.h"
#include "engine/formats/Utf8Text.h"

#include <cstring>

namespace qf
{
namespace
{
constexpr juce::uint32 stateBlockMagic = 0x21324356;
constexpr int headerSize = 8;
} // namespace

std::unique_ptr<juce::XmlElement> parseHostStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != stateBlockMagic)
        return nullptr;

    // The length is read as signed, so one with the top bit set counts as negative and is refused
    // below.
    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (length <= 0)
        return nullptr;

    const auto* text = static_cast<const char*> (juce::addBytesToPointer (data, headerSize));
    // Example: a 100-byte block that claims a length of 500 yields 92 bytes of text.
    auto textSize = static_cast<size_t> (juce::jmin (sizeInBytes - headerSize, length));

    // The framework ends the text with a zero byte; a host may hand back more after it.
    if (const auto* zero = static_cast<const char*> (std::memchr (text, 0, textSize)))
        textSize = static_cast<size_t> (zero - text);

    if (textSize > maximumDocumentSize)
        return nullptr;

    const auto string = makeStringFromUtf8 (text, textSize);
    return string.has_value() ? parseXmlSafely (*string) : nullptr;
}
} // namespace qf
