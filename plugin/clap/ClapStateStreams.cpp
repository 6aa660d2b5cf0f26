#include "plugin/clap/ClapStateStreams.h"

#include "engine/formats/HostStateBlock.h"

#include <array>
#include <limits>

namespace ClapStateStreams
{
namespace
{
// Far beyond any real state; guards against a stream that never ends.
constexpr size_t maximumStateSize = 16 * 1024 * 1024;
constexpr size_t headerSize = 8;
} // namespace

bool writeAll (const clap_ostream_t& stream, const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const char*> (block.getData());
    auto remaining = static_cast<uint64_t> (block.getSize());

    while (remaining > 0)
    {
        const auto written = stream.write (&stream, data, remaining);

        if (written <= 0 || static_cast<uint64_t> (written) > remaining)
            return false;

        data += written;
        remaining -= static_cast<uint64_t> (written);
    }

    return true;
}

std::optional<juce::MemoryBlock> readAll (const clap_istream_t& stream)
{
    juce::MemoryBlock block;
    std::array<char, 4096> chunk;

    for (;;)
    {
        const auto read = stream.read (&stream, chunk.data(), chunk.size());

        if (read == 0)
            return block;

        if (read < 0 || static_cast<uint64_t> (read) > chunk.size() ||
            block.getSize() + static_cast<size_t> (read) > maximumStateSize)
            return std::nullopt;

        block.append (chunk.data(), static_cast<size_t> (read));
    }
}

bool isCompleteStateBlock (const juce::MemoryBlock& block, const juce::String& rootTag)
{
    if (block.getSize() > static_cast<size_t> (std::numeric_limits<int>::max()))
        return false;

    const auto element = qf::parseHostStateBlock (block.getData(), static_cast<int> (block.getSize()));

    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (rootTag))
        return false;

    // The parser accepted the header, so bytes 4 to 7 hold a positive text length. It
    // reads a cut block as far as it goes; a state is only taken whole.
    const auto textLength = static_cast<size_t> (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (block.getData(), 4)));
    return block.getSize() - headerSize >= textLength;
}
} // namespace ClapStateStreams
