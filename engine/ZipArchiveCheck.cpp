#include "engine/ZipArchiveCheck.h"

namespace qf
{
namespace
{
constexpr uint32_t endOfDirectorySignature = 0x06054b50;
constexpr uint32_t directoryEntrySignature = 0x02014b50;
constexpr size_t endOfDirectorySize = 22;
constexpr size_t entryHeaderSize = 46;

// The framework looks for the end record this far back from the end of the archive.
constexpr size_t endRecordSearchSpan = 1048576 + endOfDirectorySize + 4;

// More candidate end records than this is no archive a user made.
constexpr int maxEndRecordCandidates = 16;

uint32_t read16 (const uint8_t* bytes) { return static_cast<uint32_t> (bytes[0] | bytes[1] << 8); }

uint32_t read32 (const uint8_t* bytes)
{
    return read16 (bytes) | static_cast<uint32_t> (bytes[2] << 16) | static_cast<uint32_t> (bytes[3]) << 24;
}

// A short read counts as 0, as the framework's stream reader gives it.
uint32_t read32At (const juce::MemoryBlock& archive, size_t offset)
{
    return offset + 4 <= archive.getSize() ? read32 (static_cast<const uint8_t*> (archive.getData()) + offset) : 0;
}

// The framework takes the stored offset, or four bytes earlier when only there an entry starts.
size_t findDirectoryStart (const juce::MemoryBlock& archive, size_t storedOffset)
{
    if (storedOffset >= 4 && read32At (archive, storedOffset) != directoryEntrySignature &&
        read32At (archive, storedOffset - 4) == directoryEntrySignature)
        return storedOffset - 4;

    return storedOffset;
}

// Walks a central directory from the offset the way the framework does, entry by entry
// by the stored lengths, and checks what it would read.
bool isDirectorySafe (const juce::MemoryBlock& archive, size_t directoryOffset, uint32_t entryCount,
                      const ZipArchiveLimits& limits)
{
    if (directoryOffset >= archive.getSize())
        return true; // the framework reads nothing from there

    if (entryCount > static_cast<uint32_t> (limits.maxEntries))
        return false;

    const auto* directory = static_cast<const uint8_t*> (archive.getData()) + directoryOffset;
    const auto size = archive.getSize() - directoryOffset;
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

        const auto* name = reinterpret_cast<const char*> (header + entryHeaderSize);

        if (nameLength > static_cast<uint32_t> (limits.maxNameBytes) ||
            ! juce::CharPointer_UTF8::isValidString (name, static_cast<int> (nameLength)))
            return false;

        unpackedBytes += read32 (header + 24);
        if (unpackedBytes > limits.maxUnpackedBytes)
            return false;

        position += entryHeaderSize + nameLength + read16 (header + 30) + read16 (header + 32);
    }

    return true;
}
} // namespace

bool isZipArchiveSafeToOpen (juce::InputStream& archiveStream, const ZipArchiveLimits& limits)
{
    juce::MemoryBlock archive;
    archiveStream.readIntoMemoryBlock (archive);

    const auto* bytes = static_cast<const uint8_t*> (archive.getData());
    const auto size = archive.getSize();
    const auto searchStart = size > endRecordSearchSpan ? size - endRecordSearchSpan : 0;
    int candidates = 0;

    // Every place the framework could take for the end record is checked, so whichever it
    // finds, the directory it then reads is safe.
    for (size_t at = searchStart; at + 4 <= size; ++at)
    {
        if (read32 (bytes + at) != endOfDirectorySignature)
            continue;

        // A record cut short would be completed from stale bytes by the framework's reader.
        if (at + endOfDirectorySize > size || ++candidates > maxEndRecordCandidates)
            return false;

        const auto entryCount = read16 (bytes + at + 10);
        const auto offset = findDirectoryStart (archive, static_cast<size_t> (read32 (bytes + at + 16)));

        if (! isDirectorySafe (archive, offset, entryCount, limits))
            return false;
    }

    return true;
}
} // namespace qf
