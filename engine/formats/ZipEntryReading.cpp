/*
 * Reads one entry's content out of the archive. The local header gives where the data starts, and
 * a subregion of the archive bounds the compressed bytes. An inflater is layered over that for
 * deflated entries. The result must be exactly the declared size, with nothing after it, and must
 * match the declared CRC-32, which comes from a 256-entry table built once on first use.
 */
#include "engine/formats/ZipEntryReading.h"

#include "engine/formats/ZipRecords.h"

#include <array>

namespace qf
{
namespace
{
using namespace zipRecords;

constexpr uint32_t storedMethod = 0;
constexpr uint32_t deflateMethod = 8;
constexpr int readBlockBytes = 1 << 20;

const std::array<uint32_t, 256>& crcTable()
{
    // Built on the first call only; C++ runs the initialisation of a function-local static once,
    // even across threads.
    static const auto table = []
    {
        std::array<uint32_t, 256> entries {};

        for (uint32_t index = 0; index < entries.size(); ++index)
        {
            auto value = index;

            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) != 0 ? 0xedb88320u ^ (value >> 1) : value >> 1;

            entries[index] = value;
        }

        return entries;
    }();

    return table;
}

// Where the entry's data starts, or nothing when its local header is not there.
std::optional<juce::int64> findDataStart (juce::InputStream& archive, const ZipEntryRecord& entry)
{
    uint8_t header[localHeaderSize];

    if (! archive.setPosition (entry.localHeaderOffset) ||
        archive.read (header, static_cast<int> (localHeaderSize)) != static_cast<int> (localHeaderSize) ||
        read32 (header) != localHeaderSignature)
        return std::nullopt;

    // The local header's own name and extra lengths count here, not the directory's. For example,
    // a header at 100 with an 8-byte name and no extra field puts the data at 138.
    return entry.localHeaderOffset + static_cast<juce::int64> (localHeaderSize + read16 (header + 26) + read16 (header + 28));
}

// Reads exactly the block's size and then finds the end; false on anything else.
bool readExactly (juce::InputStream& source, juce::MemoryBlock& content)
{
    auto* data = static_cast<char*> (content.getData());
    size_t done = 0;

    while (done < content.getSize())
    {
        // Reads at most 1 MiB at a time, since the stream takes an int count.
        const auto read =
            source.read (data + done, static_cast<int> (std::min (content.getSize() - done, size_t { readBlockBytes })));

        if (read <= 0)
            return false;

        done += static_cast<size_t> (read);
    }

    // One more byte must not come, so a source that holds more than the declared size fails too.
    char extra = 0;
    return source.read (&extra, 1) == 0;
}
} // namespace

uint32_t computeCrc32 (const void* data, size_t numBytes) noexcept
{
    const auto& table = crcTable();
    const auto* bytes = static_cast<const uint8_t*> (data);
    auto crc = 0xffffffffu;

    for (size_t index = 0; index < numBytes; ++index)
        crc = table[(crc ^ bytes[index]) & 0xff] ^ (crc >> 8);

    return crc ^ 0xffffffffu;
}

std::optional<juce::MemoryBlock> readZipEntry (juce::InputStream& archive, const ZipEntryRecord& entry)
{
    if (entry.method != storedMethod && entry.method != deflateMethod)
        return std::nullopt;

    if (entry.method == storedMethod && entry.compressedSize != entry.uncompressedSize)
        return std::nullopt;

    const auto dataStart = findDataStart (archive, entry);
    if (! dataStart || *dataStart + entry.compressedSize > archive.getTotalLength())
        return std::nullopt;

    std::unique_ptr<juce::InputStream> source =
        std::make_unique<juce::SubregionStream> (&archive, *dataStart, entry.compressedSize, false);

    // The subregion does not own the archive. The inflater takes ownership of the subregion, reads
    // raw deflate data without a zlib header, and is given the uncompressed length.
    if (entry.method == deflateMethod)
        source = std::make_unique<juce::GZIPDecompressorInputStream> (
            source.release(), true, juce::GZIPDecompressorInputStream::deflateFormat, entry.uncompressedSize);

    juce::MemoryBlock content (static_cast<size_t> (entry.uncompressedSize));

    if (! readExactly (*source, content) || computeCrc32 (content.getData(), content.getSize()) != entry.crc)
        return std::nullopt;

    return content;
}
} // namespace qf
