/*
 * Builds ZIP archives in memory for the import tests in two ways. One goes through
 * juce::ZipFile::Builder, with some fields patched afterwards by scanning for record signatures.
 * The other goes record by record through makeRawZip, which writes whatever fields a RawZipEntry
 * holds. makeStoredEntry and makeDeflatedEntry produce consistent entries, which the damage and
 * conflict makers then alter field by field before handing them to makeRawZip.
 */
#include "tests/presets/browser/ArchiveMaking.h"

#include "engine/formats/ZipEntryReading.h"
#include "engine/formats/ZipRecords.h"

namespace
{
using qf::zipRecords::directoryEntrySignature;
using qf::zipRecords::localHeaderSignature;

// Reads little-endian, as ZIP fields are stored. The caller must leave four bytes from at, which
// forEachRecord's loop bound keeps.
uint32_t read32 (const juce::MemoryBlock& block, size_t at)
{
    const auto* bytes = static_cast<const uint8_t*> (block.getData()) + at;
    return static_cast<uint32_t> (bytes[0]) | static_cast<uint32_t> (bytes[1]) << 8 | static_cast<uint32_t> (bytes[2]) << 16 |
           static_cast<uint32_t> (bytes[3]) << 24;
}

void write32 (juce::MemoryBlock& block, size_t at, uint32_t value)
{
    // Writes the value little-endian over the four bytes from at.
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
    // Every byte offset is tried, so records are found without parsing any lengths, in the order
    // they lie.
    for (size_t at = 0; at + 4 <= block.getSize(); ++at)
        if (read32 (block, at) == signature)
            visit (at);
}
} // namespace

// A compression level of 0 stores entries, and each entry is stamped with the current time.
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
    // realBytes of zero bytes, which are deflated at level 9 below.
    juce::MemoryBlock zeros (realBytes, true);
    juce::ZipFile::Builder builder;

    for (const auto& [name, text] : entriesBefore)
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, name,
                          juce::Time::getCurrentTime());

    // This stream refers to zeros without copying; zeros lives until writeToStream has read it.
    builder.addEntry (new juce::MemoryInputStream (zeros, false), 9, entryName, juce::Time::getCurrentTime());

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    auto archive = out.getMemoryBlock();

    // Only the bomb's own records, the last of each kind, lie.
    size_t localHeader = 0;
    size_t directoryEntry = 0;
    // The bomb is added last, so the last local header and the last directory entry found are its
    // own.
    forEachRecord (archive, localHeaderSignature, [&localHeader] (size_t at) { localHeader = at; });
    forEachRecord (archive, directoryEntrySignature, [&directoryEntry] (size_t at) { directoryEntry = at; });
    // Offset 22 in a local header and offset 24 in a directory entry hold the uncompressed size.
    // Both now claim 16 bytes, while the compressed data and its size stay true.
    write32 (archive, localHeader + 22, 16);
    write32 (archive, directoryEntry + 24, 16);
    return archive;
}

juce::MemoryBlock makeSymlinkZip (const juce::String& entryName, const juce::String& linkTarget)
{
    // The link target is stored as the entry's data.
    auto archive = makeZip ({ { entryName, linkTarget } });

    // Made on Unix (version made by, high byte 3), mode S_IFLNK | 0777 in the upper half.
    forEachRecord (archive, directoryEntrySignature,
                   [&archive] (size_t at)
                   {
                       // Offset 4 holds the version made by, whose low byte 0x14 is version 2.0,
                       // and offset 38 holds the external attributes.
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
                       // The method is the 16-bit field at offset 8 of a local header.
                       methods.push_back (bytes[8] | bytes[9] << 8);
                   });
    return methods;
}

juce::File writeBlock (const juce::File& file, const juce::MemoryBlock& block)
{
    // The parent is made first, so a path in a new folder can be written.
    file.getParentDirectory().createDirectory();
    file.replaceWithData (block.getData(), block.getSize());
    return file;
}

RawZipEntry makeStoredEntry (const juce::String& name, const juce::String& text)
{
    RawZipEntry entry;
    entry.name = name;
    entry.data = juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
    // The CRC-32 is taken over the stored bytes, which for a stored entry are the text itself.
    entry.crc = qf::computeCrc32 (entry.data.getData(), entry.data.getSize());
    entry.compressedSize = entry.uncompressedSize = static_cast<uint32_t> (entry.data.getSize());
    return entry;
}

RawZipEntry makeDeflatedEntry (const juce::String& name, const juce::String& text)
{
    // Keeps the CRC-32 and uncompressed size of the plain text, and replaces only the data and the
    // compressed size.
    auto entry = makeStoredEntry (name, text);
    juce::MemoryOutputStream deflated;
    {
        // Produces raw deflate, with no zlib or gzip wrapper, as ZIP method 8 expects. The
        // enclosing block ends the compressor's life, so it flushes everything into deflated
        // before that is read.
        juce::GZIPCompressorOutputStream compressor (deflated, 9, juce::GZIPCompressorOutputStream::windowBitsRaw);
        compressor.write (entry.data.getData(), entry.data.getSize());
    }

    entry.method = 8;
    entry.data = deflated.getMemoryBlock();
    entry.compressedSize = static_cast<uint32_t> (entry.data.getSize());
    return entry;
}

// Local headers and data go to archive, while directory entries collect in a second stream; the
// directory and the end record are then appended. MemoryOutputStream writes shorts and ints
// little-endian, as ZIP needs.
juce::MemoryBlock makeRawZip (const std::vector<RawZipEntry>& entries)
{
    juce::MemoryOutputStream archive;
    juce::MemoryOutputStream directory;

    // The fields from "version needed" to the name's length, as both headers hold them.
    const auto writeCommonFields = [] (juce::OutputStream& out, const RawZipEntry& entry)
    {
        // Writes version needed 20, flags 0, the method, a zero time and date as one int, the
        // CRC-32, both sizes, the name's length and no extra field.
        out.writeShort (20);
        out.writeShort (0);
        out.writeShort (static_cast<short> (entry.method));
        out.writeInt (0);
        out.writeInt (static_cast<int> (entry.crc));
        out.writeInt (static_cast<int> (entry.compressedSize));
        out.writeInt (static_cast<int> (entry.uncompressedSize));
        out.writeShort (static_cast<short> (entry.name.getNumBytesAsUTF8()));
        out.writeShort (0);
    };

    for (const auto& entry : entries)
    {
        const auto offset = static_cast<juce::int64> (archive.getPosition());
        archive.writeInt (static_cast<int> (localHeaderSignature));
        writeCommonFields (archive, entry);
        archive.write (entry.name.toRawUTF8(), entry.name.getNumBytesAsUTF8());
        archive.write (entry.data.getData(), entry.data.getSize());

        directory.writeInt (static_cast<int> (directoryEntrySignature));
        // Only a directory entry has the version made by, which comes ahead of the shared fields.
        directory.writeShort (20);
        writeCommonFields (directory, entry);
        // Comment length, starting disk, internal and external attributes are all zero, followed
        // by the local header's offset.
        directory.writeShort (0);
        directory.writeShort (0);
        directory.writeShort (0);
        directory.writeInt (0);
        directory.writeInt (static_cast<int> (entry.localHeaderOffset < 0 ? offset : entry.localHeaderOffset));
        directory.write (entry.name.toRawUTF8(), entry.name.getNumBytesAsUTF8());
    }

    // The directory starts right after the last entry's data.
    const auto directoryStart = static_cast<int> (archive.getPosition());
    archive << directory.getMemoryBlock();
    // Writes the end-of-central-directory record: its signature, disk numbers 0, the entry count
    // on this disk and in all, the directory's size and start, and no comment.
    archive.writeInt (0x06054b50);
    archive.writeShort (0);
    archive.writeShort (0);
    archive.writeShort (static_cast<short> (entries.size()));
    archive.writeShort (static_cast<short> (entries.size()));
    archive.writeInt (static_cast<int> (directory.getDataSize()));
    archive.writeInt (directoryStart);
    archive.writeShort (0);
    return archive.getMemoryBlock();
}

std::vector<std::pair<juce::String, juce::MemoryBlock>> makeDamagedArchives (const juce::String& entryName,
                                                                             const juce::String& text)
{
    const auto good = makeStoredEntry ("Early/Good.qfpreset", "<good/>");
    // Each damaged entry is placed after the same good entry built above.
    const auto withGood = [&good] (const RawZipEntry& damaged) { return makeRawZip ({ good, damaged }); };
    std::vector<std::pair<juce::String, juce::MemoryBlock>> archives;

    auto cutShort = makeStoredEntry (entryName, text);
    // Nine bytes stay, while both headers still claim the full length.
    cutShort.data.setSize (9);
    archives.push_back ({ "entry cut short", withGood (cutShort) });

    auto badDeflate = makeDeflatedEntry (entryName, text);
    // Every third byte from the third is XORed, while the headers still describe the original
    // stream.
    for (size_t at = 2; at < badDeflate.data.getSize(); at += 3)
        badDeflate.data[at] = static_cast<char> (badDeflate.data[at] ^ 0x5a);
    archives.push_back ({ "damaged deflate stream", withGood (badDeflate) });

    auto pastEnd = makeStoredEntry (entryName, text);
    // The directory points far beyond the archive's end.
    pastEnd.localHeaderOffset = 0x7fff0000;
    archives.push_back ({ "local header past the end", withGood (pastEnd) });

    // These methods are neither stored (0) nor deflate (8), while the data is left stored.
    for (const uint32_t method : { 12u, 14u, 99u })
    {
        auto other = makeStoredEntry (entryName, text);
        other.method = method;
        archives.push_back ({ "method " + juce::String (method), withGood (other) });
    }

    auto crc = makeDeflatedEntry (entryName, text);
    // Flipping the lowest bit makes the CRC-32 disagree with the data.
    crc.crc ^= 1;
    archives.push_back ({ "CRC-32 mismatch", withGood (crc) });

    auto size = makeDeflatedEntry (entryName, text);
    // These sizes claim 5 bytes more, or fewer below, than the deflated data yields.
    size.uncompressedSize += 5;
    archives.push_back ({ "uncompressed size larger than the data", withGood (size) });

    auto shorter = makeDeflatedEntry (entryName, text);
    shorter.uncompressedSize -= 5;
    archives.push_back ({ "uncompressed size smaller than the data", withGood (shorter) });

    archives.push_back ({ "0-byte entry", withGood (makeStoredEntry (entryName, {})) });

    const juce::String html ("<!DOCTYPE html><html><body>Not found</body></html>");
    // Neither block is a ZIP at all: one is a page of text, the other three bytes, shorter than
    // any four-byte record signature.
    archives.push_back ({ "HTML page", juce::MemoryBlock (html.toRawUTF8(), html.getNumBytesAsUTF8()) });
    archives.push_back ({ "a few bytes", juce::MemoryBlock ("PK\x03", 3) });
    // An empty entry list gives only the end record, and the folder entry holds no file.
    archives.push_back ({ "end record alone", makeRawZip ({}) });
    archives.push_back ({ "folder entries only", makeZip ({ { "Folder/", "" } }) });
    return archives;
}

std::vector<std::pair<juce::String, juce::MemoryBlock>> makeConflictingArchives (const juce::String& entryName,
                                                                                 const juce::String& text)
{
    struct Conflict
    {
        const char* what;
        std::vector<const char*> names;
    };
    const Conflict conflicts[] = {
        { "a file, then a file in a folder of its name", { "X", "X/y.qfpreset" } },
        { "a file in a folder, then a file of the folder's name", { "X/y.qfpreset", "X" } },
        { "a file, then a file in a folder of its name, one level deeper", { "Sub/X", "Sub/X/y.qfpreset" } },
        { "a file two folders below, then a file of the upper folder's name", { "Sub/X/Z/y.qfpreset", "Sub/X" } },
        { "a folder entry, then a file of its name", { "X/", "X" } },
        { "a file, then a file in a folder of its name written with a backslash", { "X", "X\\y.qfpreset" } },
        { "one file twice", { "Twice.qfpreset", "Twice.qfpreset" } },
        { "one file twice, once written with a backslash", { "Sub/Twice.qfpreset", "Sub\\Twice.qfpreset" } },
    };

    std::vector<std::pair<juce::String, juce::MemoryBlock>> archives;

    for (const auto& conflict : conflicts)
    {
        // The named entry comes first in each archive, and a name ending in a slash becomes a
        // folder entry with no data.
        std::vector<RawZipEntry> entries { makeStoredEntry (entryName, text) };

        for (const auto* name : conflict.names)
            entries.push_back (makeStoredEntry (name, juce::String (name).endsWithChar ('/') ? juce::String() : text));

        archives.push_back ({ conflict.what, makeRawZip (entries) });
    }

    return archives;
}
