/*
 * Lists a ZIP archive's central directory. The end of the archive is read in one piece, and the
 * last end record signature in it is taken. The directory that record names must end where the
 * record begins; it is read whole and split entry by entry with readRecord. Counts and sizes are
 * checked against the limits before any read, and a record that does not fit or decode ends the
 * whole listing in nothing, never a partial list.
 */
#include "engine/formats/ZipDirectory.h"

#include "engine/formats/Utf8Text.h"
#include "engine/formats/ZipRecords.h"

namespace qf
{
namespace
{
using namespace zipRecords;

// The end record is followed by at most a comment of this many bytes.
constexpr juce::int64 largestComment = 65535;

std::optional<juce::MemoryBlock> readSpan (juce::InputStream& stream, juce::int64 position, juce::int64 numBytes)
{
    juce::MemoryBlock span (static_cast<size_t> (numBytes));

    if (! stream.setPosition (position) ||
        stream.read (span.getData(), static_cast<int> (numBytes)) != static_cast<int> (numBytes))
        return std::nullopt;

    return span;
}

// Decodes the record at the header and sets recordSize to its whole length (fixed part, name,
// extra field and comment) so the caller can step to the next record. Nothing when the signature
// is wrong or any part runs past available.
std::optional<ZipEntryRecord> readRecord (const uint8_t* header, size_t available, const ZipArchiveLimits& limits,
                                          size_t& recordSize)
{
    if (available < directoryEntrySize || read32 (header) != directoryEntrySignature)
        return std::nullopt;

    const auto nameLength = read16 (header + 28);
    recordSize = directoryEntrySize + nameLength + read16 (header + 30) + read16 (header + 32);

    if (recordSize > available || nameLength > static_cast<uint32_t> (limits.maxNameBytes))
        return std::nullopt;

    const auto name = makeStringFromUtf8 (header + directoryEntrySize, nameLength);
    // The name is kept only if its text takes exactly the stored bytes, so a name the conversion
    // shortens or changes does not pass.
    if (! name || static_cast<size_t> (name->getNumBytesAsUTF8()) != nameLength)
        return std::nullopt;

    ZipEntryRecord record;
    record.name = *name;
    record.method = read16 (header + 10);
    record.crc = read32 (header + 16);
    record.compressedSize = read32 (header + 20);
    record.uncompressedSize = read32 (header + 24);
    record.localHeaderOffset = read32 (header + 42);
    // The top 16 bits of the external attributes hold a Unix mode, whose file type nibble 0xa
    // marks a symbolic link, as mode 0120777 gives.
    record.isSymbolicLink = ((read32 (header + 38) >> 28) & 0xf) == 0xa;
    return record;
}
} // namespace

std::optional<std::vector<ZipEntryRecord>> readZipDirectory (juce::InputStream& archive, const ZipArchiveLimits& limits)
{
    const auto size = archive.getTotalLength();
    if (size < static_cast<juce::int64> (endOfDirectorySize) || size > limits.maxArchiveBytes)
        return std::nullopt;

    const auto tailStart = std::max (size - largestComment - static_cast<juce::int64> (endOfDirectorySize), juce::int64 { 0 });
    const auto tail = readSpan (archive, tailStart, size - tailStart);
    if (! tail)
        return std::nullopt;

    const auto* tailBytes = static_cast<const uint8_t*> (tail->getData());
    // This is the last place a whole end record fits; size is at least 22, so it is not negative.
    // For a 100-byte archive the tail starts at 0 and the scan starts at 78. It goes backwards, so
    // the record nearest the end wins.
    auto at = static_cast<juce::int64> (tail->getSize() - endOfDirectorySize);

    while (at >= 0 && read32 (tailBytes + at) != endOfDirectorySignature)
        --at;

    if (at < 0)
        return std::nullopt;

    const auto* endRecord = tailBytes + at;
    const auto entryCount = read16 (endRecord + 10);
    const auto directoryStart = static_cast<juce::int64> (read32 (endRecord + 16));
    const auto directoryEnd = tailStart + at;

    // An offset past the end record is refused before anything is read.
    if (entryCount > static_cast<uint32_t> (limits.maxEntries) || directoryStart > directoryEnd ||
        directoryEnd - directoryStart > limits.maxDirectoryBytes)
        return std::nullopt;

    const auto directory = readSpan (archive, directoryStart, directoryEnd - directoryStart);
    if (! directory)
        return std::nullopt;

    const auto* bytes = static_cast<const uint8_t*> (directory->getData());
    std::vector<ZipEntryRecord> entries;
    size_t position = 0;

    for (uint32_t index = 0; index < entryCount; ++index)
    {
        size_t recordSize = 0;
        auto record = readRecord (bytes + position, directory->getSize() - position, limits, recordSize);

        if (! record)
            return std::nullopt;

        entries.push_back (std::move (*record));
        position += recordSize;
    }

    return entries;
}
} // namespace qf
