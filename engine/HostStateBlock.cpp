#include "engine/HostStateBlock.h"

#include "engine/SafeXml.h"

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

    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4)));

    if (length <= 0)
        return nullptr;

    const auto textSize = static_cast<size_t> (juce::jmin (sizeInBytes - headerSize, length));

    // A zero after the copied bytes ends the text even when a host cut a UTF-8 sequence.
    juce::MemoryBlock text (textSize + 1, true);
    text.copyFrom (juce::addBytesToPointer (data, headerSize), 0, textSize);

    return parseXmlSafely (juce::String (juce::CharPointer_UTF8 (static_cast<const char*> (text.getData()))));
}
} // namespace qf
