#include "engine/PresetArchive.h"
#include "engine/ZipArchiveCheck.h"

#include <gtest/gtest.h>

namespace
{
// An archive of small presets, with every "#" in the entry names replaced by the byte
// given, in the local headers and the central directory alike.
juce::MemoryBlock makeArchive (const juce::StringArray& names, uint8_t hashReplacement = '#')
{
    juce::ZipFile::Builder builder;
    for (const auto& name : names)
    {
        const juce::String text ("<VexmoorSettings PresetName=\"A\"/>");
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 0, name, juce::Time());
    }

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    auto block = out.getMemoryBlock();

    for (size_t index = 0; index < block.getSize(); ++index)
        if (block[index] == '#')
            block[index] = static_cast<char> (hashReplacement);

    return block;
}

bool isSafe (const juce::MemoryBlock& archive, const qf::ZipArchiveLimits& limits = {})
{
    juce::MemoryInputStream stream (archive, false);
    return qf::isZipArchiveSafeToOpen (stream, limits);
}

TEST (ZipArchiveCheck, RefusesWhatTheFrameworksReaderCannotOpenSafely)
{
    const auto plain = makeArchive ({ "A.qfpreset", "Folder/B.qfpreset" });
    auto cutEndRecord = plain;
    cutEndRecord.setSize (plain.getSize() - 3);

    struct Case
    {
        const char* what;
        juce::MemoryBlock archive;
        qf::ZipArchiveLimits limits;
        bool safe;
    };
    const Case cases[] = {
        { "plain archive", plain, {}, true },
        { "no archive at all", juce::MemoryBlock ("not a zip", 9), {}, true },
        { "empty stream", {}, {}, true },
        { "stray byte 0x80 in a name", makeArchive ({ "#.qfpreset" }, 0x80), {}, false },
        { "overlong 0xC0 in a name", makeArchive ({ "#A.qfpreset" }, 0xC0), {}, false },
        { "valid two-byte name", makeArchive ({ juce::CharPointer_UTF8 ("\xc3\xa9.qfpreset") }), {}, true },
        { "name over the length limit", makeArchive ({ juce::String::repeatedString ("a/", 600) + "b" }), {}, false },
        { "more entries than allowed", plain, { 1, 1 << 20, 1024 }, false },
        { "more declared bytes than allowed", plain, { 16, 40, 1024 }, false },
        { "end record cut short", cutEndRecord, {}, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isSafe (c.archive, c.limits), c.safe) << c.what;
}

TEST (ZipArchiveCheck, ExtractionRefusesABrokenNameAndWritesNothing)
{
    const juce::TemporaryFile folder;
    const auto archive = makeArchive ({ "Good.qfpreset", "#.qfpreset" }, 0xE0);
    juce::MemoryInputStream stream (archive, false);

    EXPECT_FALSE (qf::extractMissingPresetFiles (stream, folder.getFile()));
    EXPECT_FALSE (folder.getFile().exists());
}
} // namespace
