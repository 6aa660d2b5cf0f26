#include "engine/formats/ZipArchiveCheck.h"

#include "engine/formats/Utf8Text.h"
#include "engine/formats/ZipRecords.h"

#include <cstring>
#include <optional>

namespace qf
{
namespace
{
using namespace zipRecords;
constexpr size_t entryHeaderSize = directoryEntrySize;

// The framework looks for the end record this far back from the end of the archive.
constexpr juce::int64 endRecordSearchSpan = 1048576 + endOfDirectorySize + 4;

// More candidate end records than this is no archive a user made.
constexpr int maxEndRecordCandidates = 16;

// The bytes of the stream from the position on, or nothing when fewer are there.
std::optional<juce::MemoryBlock> readSpan (juce::InputStream& stream, juce::int64 position, size_t numBytes)
{
    juce::MemoryBlock span (numBytes);

    if (! stream.setPosition (position) ||
        stream.read (span.getData(), static_cast<int> (numBytes)) != static_cast<int> (numBytes))
        return std::nullopt;

    return span;
}

// A short read counts as 0, as the framework's stream reader gives it.
uint32_t read32At (juce::InputStream& stream, juce::int64 position)
{
    const auto word = readSpan (stream, position, 4);
    return word ? read32 (static_cast<const uint8_t*> (word->getData())) : 0;
}

// The framework takes the stored offset, or four bytes earlier when only there an entry starts.
juce::int64 findDirectoryStart (juce::InputStream& stream, juce::int64 storedOffset)
{
    if (storedOffset >= 4 && read32At (stream, storedOffset) != directoryEntrySignature &&
        read32At (stream, storedOffset - 4) == directoryEntrySignature)
        return storedOffset - 4;

    return storedOffset;
}

// The framework turns entry names into text unchecked: only well-formed UTF-8 without a
// zero byte is copied as long as it is counted.
bool isNameSafe (const uint8_t* name, size_t numBytes, const ZipArchiveLimits& limits)
{
    return numBytes <= static_cast<size_t> (limits.maxNameBytes) && std::memchr (name, 0, numBytes) == nullptr &&
           isValidUtf8 (name, numBytes);
}

// Walks a central directory (the bytes from its start to the end of the archive, all of
// which the framework reads) the way the framework does, entry by entry by the stored
// lengths, and checks what it would read.
bool isDirectorySafe (const juce::MemoryBlock& directoryBytes, uint32_t entryCount, const ZipArchiveLimits& limits)
{
    if (entryCount > static_cast<uint32_t> (limits.maxEntries))
        return false;

    const auto* directory = static_cast<const uint8_t*> (directoryBytes.getData());
    const auto size = directoryBytes.getSize();
    juce::int64 unpackedBytes = 0;
    size_t position = 0;

    for (uint32_t entry = 0; entry < entryCount; ++entry)
    {
        if (position + entryHeaderSize > size)
            break;

        const auto* header = directory + position;
        const auto nameLength = read16 (header + 28);

        if (position + entryHeaderSize + nameLength > size)
            break;

        if (! isNameSafe (header + entryHeaderSize, nameLength, limits))
            return false;

        unpackedBytes += read32 (header + 24);
        if (unpackedBytes > limits.maxUnpackedBytes)
            return false;

        position += entryHeaderSize + nameLength + read16 (header + 30) + read16 (header + 32);
    }

    return true;
}

bool isEndRecordSafe (juce::InputStream& archive, juce::int64 archiveSize, const uint8_t* record, const ZipArchiveLimits& limits)
{
    const auto offset = findDirectoryStart (archive, static_cast<juce::int64> (read32 (record + 16)));

    if (offset >= archiveSize)
        return true; // the framework reads nothing from there

    if (archiveSize - offset > limits.maxDirectoryBytes)
        return false;

    const auto directory = readSpan (archive, offset, static_cast<size_t> (archiveSize - offset));
    return directory && isDirectorySafe (*directory, read16 (record + 10), limits);
}
} // namespace

bool isZipArchiveSafeToOpen (juce::InputStream& archive, const ZipArchiveLimits& limits)
{
    const auto size = archive.getTotalLength();

    if (size < 0 || size > limits.maxArchiveBytes)
        return false;

    const auto tailStart = std::max (size - endRecordSearchSpan, juce::int64 { 0 });
    const auto tail = readSpan (archive, tailStart, static_cast<size_t> (size - tailStart));

    if (! tail)
        return false;

    const auto* bytes = static_cast<const uint8_t*> (tail->getData());
    const auto tailSize = tail->getSize();
    int candidates = 0;

    // Every place the framework could take for the end record is checked, so whichever it
    // finds, the directory it then reads is safe.
    for (size_t at = 0; at + 4 <= tailSize; ++at)
    {
        if (read32 (bytes + at) != endOfDirectorySignature)
            continue;

        // A record cut short would be completed from stale bytes by the framework's reader.
        if (at + endOfDirectorySize > tailSize || ++candidates > maxEndRecordCandidates ||
            ! isEndRecordSafe (archive, size, bytes + at, limits))
            return false;
    }

    return true;
}
} // namespace qf
