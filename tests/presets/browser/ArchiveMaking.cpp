#include "tests/presets/browser/ArchiveMaking.h"

namespace
{
constexpr uint32_t localHeaderSignature = 0x04034b50;
constexpr uint32_t directoryEntrySignature = 0x02014b50;

uint32_t read32 (const juce::MemoryBlock& block, size_t at)
{
    const auto* bytes = static_cast<const uint8_t*> (block.getData()) + at;
    return static_cast<uint32_t> (bytes[0]) | static_cast<uint32_t> (bytes[1]) << 8 | static_cast<uint32_t> (bytes[2]) << 16 |
           static_cast<uint32_t> (bytes[3]) << 24;
}

void write32 (juce::MemoryBlock& block, size_t at, uint32_t value)
{
    for (size_t k = 0; k < 4; ++k)
        block[at + k] = static_cast<char> ((value >> (8 * k)) & 0xff);
}

void write16 (juce::MemoryBlock& block, size_t at, uint32_t value)
{
    block[at] = static_cast<char> (value & 0xff);
    block[at + 1] = static_cast<char> ((value >> 8) & 0xff);
}

// Calls back with the offset of every record carrying the signature.
template <typename Visit>
void forEachRecord (const juce::MemoryBlock& block, uint32_t signature, Visit&& visit)
{
    for (size_t at = 0; at + 4 <= block.getSize(); ++at)
        if (read32 (block, at) == signature)
            visit (at);
}
} // namespace

juce::MemoryBlock makeZip (const ArchiveEntries& entries, int compressionLevel)
{
    juce::ZipFile::Builder builder;

    for (const auto& [name, text] : entries)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), compressionLevel, name,
                          juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

juce::MemoryBlock makeLyingBomb (const juce::String& entryName, size_t realBytes, const ArchiveEntries& entriesBefore)
{
    juce::MemoryBlock zeros (realBytes, true);
    juce::ZipFile::Builder builder;

    for (const auto& [name, text] : entriesBefore)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, name,
                          juce::Time::getCurrentTime());

    builder.addEntry (new juce::MemoryInputStream (zeros, false), 9, entryName, juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    auto archive = out.getMemoryBlock();

    // Only the bomb's own records, the last of each kind, lie.
    size_t localHeader = 0;
    size_t directoryEntry = 0;
    forEachRecord (archive, localHeaderSignature, [&localHeader] (size_t at) { localHeader = at; });
    forEachRecord (archive, directoryEntrySignature, [&directoryEntry] (size_t at) { directoryEntry = at; });
    write32 (archive, localHeader + 22, 16);
    write32 (archive, directoryEntry + 24, 16);
    return archive;
}

juce::MemoryBlock makeSymlinkZip (const juce::String& entryName, const juce::String& linkTarget)
{
    auto archive = makeZip ({ { entryName, linkTarget } });

    // Made on Unix (version made by, high byte 3), mode S_IFLNK | 0777 in the upper half.
    forEachRecord (archive, directoryEntrySignature,
                   [&archive] (size_t at)
                   {
                       write16 (archive, at + 4, 0x0314);
                       write32 (archive, at + 38, 0xa1ffu << 16);
                   });
    return archive;
}

std::vector<int> compressionMethods (const juce::MemoryBlock& archive)
{
    std::vector<int> methods;
    forEachRecord (archive, localHeaderSignature,
                   [&] (size_t at)
                   {
                       const auto* bytes = static_cast<const uint8_t*> (archive.getData()) + at;
                       methods.push_back (bytes[8] | bytes[9] << 8);
                   });
    return methods;
}

juce::File writeBlock (const juce::File& file, const juce::MemoryBlock& block)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithData (block.getData(), block.getSize());
    return file;
}
