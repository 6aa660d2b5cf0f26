#include "engine/platform/RegularFileReader.h"

#include "engine/platform/RegularFileStream.h"

namespace qf::platform
{
std::optional<juce::MemoryBlock> readRegularFile (const juce::File& file, size_t maximumSize)
{
    const auto stream = openRegularFile (file, static_cast<juce::int64> (maximumSize));

    if (stream == nullptr)
        return std::nullopt;

    // One byte more than allowed tells a file that grew while it was read.
    juce::MemoryBlock content;
    stream->readIntoMemoryBlock (content, static_cast<juce::pointer_sized_int> (maximumSize) + 1);

    if (content.getSize() > maximumSize)
        return std::nullopt;

    return content;
}
} // namespace qf::platform
