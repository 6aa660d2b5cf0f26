/*
 * Tests the check that runs over a ZIP archive before the framework's reader may open it, the
 * preset extraction that relies on it, the size-bounded opening of regular files, and the entry
 * reader's directory, CRC-32 and content decoding. makeArchive builds archives with the
 * framework's builder and then patches bytes into the finished output, so names can hold sequences
 * the builder would never write. isSafe wraps a block in a stream and runs the check with the
 * given limits. CountingStream records how many bytes the check actually reads.
 */
#include "engine/presetfiles/PresetArchive.h"
#include "engine/formats/ZipArchiveCheck.h"
#include "engine/formats/ZipEntryReading.h"

#include "engine/platform/RegularFileStream.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace
{
// An archive of small presets, with every run of as many "#" in the entry names as the
// bytes given replaced by those bytes, in the local headers and the central directory alike.
juce::MemoryBlock makeArchive (const juce::StringArray& names, const std::string& hashReplacement = "#",
                               const juce::MemoryBlock& contentOfEach = {})
{
    juce::ZipFile::Builder builder;

    // ZIP stores dates from 1980 on; the builder shifts a negative year for earlier ones.
    const juce::Time entryTime (2024, 0, 1, 0, 0);

    for (const auto& name : names)
    {
        const juce::String text ("<VexmoorSettings PresetName=\"A\"/>");
        // The true flag makes each stream keep its own copy of the bytes, so the temporary text
        // may go before the builder writes.
        auto* content = contentOfEach.isEmpty() ? new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true)
                                                : new juce::MemoryInputStream (contentOfEach, true);
        // Level 0 stores the content as it is, and the default content holds no "#", so the patch
        // below can only touch names.
        builder.addEntry (content, 0, name, entryTime);
    }

    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    auto block = out.getMemoryBlock();
    // The run is as long as the replacement: with "\xc0\x80", two hashes are swapped, so
    // "a##b.qfpreset" becomes a, C0, 80, b, ".qfpreset".
    const std::string hashes (hashReplacement.size(), '#');
    auto* bytes = static_cast<char*> (block.getData());

    // Every offset is scanned, so both copies of each name are patched. Once a run is replaced its
    // bytes are no longer "#", so no run is patched twice.
    for (size_t index = 0; index + hashes.size() <= block.getSize(); ++index)
        if (std::equal (hashes.begin(), hashes.end(), bytes + index))
            std::copy (hashReplacement.begin(), hashReplacement.end(), bytes + index);

    return block;
}

// The stream does not copy the block, so the block must outlive it.
bool isSafe (const juce::MemoryBlock& archive, const qf::ZipArchiveLimits& limits = {})
{
    juce::MemoryInputStream stream (archive, false);
    return qf::isZipArchiveSafeToOpen (stream, limits);
}

TEST (ZipArchiveCheck, RefusesWhatTheFrameworksReaderCannotOpenSafely)
{
    const auto plain = makeArchive ({ "A.qfpreset", "Folder/B.qfpreset" });
    // Dropping the last three bytes cuts into the end-of-central-directory record, which ZIP
    // places last.
    auto cutEndRecord = plain;
    cutEndRecord.setSize (plain.getSize() - 3);

    struct Case
    {
        const char* what;
        juce::MemoryBlock archive;
        qf::ZipArchiveLimits limits;
        bool safe;
    };
    // Input that is not a ZIP at all, even an empty stream, counts as safe here. Each limits row
    // sets its values positionally, and "a/" repeated 600 times plus "b" makes a 1201-byte name.
    const Case cases[] = {
        { "plain archive", plain, {}, true },
        { "no archive at all", juce::MemoryBlock ("not a zip", 9), {}, true },
        { "empty stream", {}, {}, true },
        { "stray byte 0x80 in a name", makeArchive ({ "#.qfpreset" }, "\x80"), {}, false },
        { "overlong 0xC0 in a name", makeArchive ({ "#A.qfpreset" }, "\xc0"), {}, false },
        { "valid two-byte name", makeArchive ({ juce::CharPointer_UTF8 ("\xc3\xa9.qfpreset") }), {}, true },
        { "valid four-byte name", makeArchive ({ juce::CharPointer_UTF8 ("\xf0\x9f\x8e\xb5.qfpreset") }), {}, true },
        { "name over the length limit", makeArchive ({ juce::String::repeatedString ("a/", 600) + "b" }), {}, false },
        { "more entries than allowed", plain, { 1, 1 << 20, 1024 }, false },
        { "more declared bytes than allowed", plain, { 16, 40, 1024 }, false },
        { "end record cut short", cutEndRecord, {}, false },
        { "archive over the size limit", plain, { 16, 1 << 20, 1024, 100 }, false },
        { "directory over its limit", plain, { 16, 1 << 20, 1024, 1 << 20, 40 }, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (isSafe (c.archive, c.limits), c.safe) << c.what;
}

// The framework decodes an overlong form to a zero and counts the name only that far, but
// copies all of it: a heap overwrite. A zero byte itself is no name either.
TEST (ZipArchiveCheck, ExtractionRefusesABrokenNameAndWritesNothing)
{
    struct Case
    {
        const char* what;
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        { "lone lead byte", "#.qfpreset", "\xe0" },
        { "overlong zero in two bytes", "a##b.qfpreset", std::string ("\xc0\x80", 2) },
        { "overlong zero in three bytes", "a###b.qfpreset", std::string ("\xe0\x80\x80", 3) },
        { "overlong zero in four bytes", "a####b.qfpreset", std::string ("\xf0\x80\x80\x80", 4) },
        { "overlong zero before a long tail", "a##", std::string ("\xc0\x80", 2) },
        { "surrogate half", "a###b.qfpreset", std::string ("\xed\xa0\x80", 3) },
        { "zero byte", "a#b.qfpreset", std::string (1, '\0') },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const juce::TemporaryFile folder;
        auto name = juce::String (c.name);
        // Names without the suffix get 900 "b"s and the suffix appended, so the broken bytes sit
        // before a long tail: "a##" becomes a, C0, 80, 900 b's, ".qfpreset".
        if (! name.endsWith (".qfpreset"))
            name << juce::String::repeatedString ("b", 900) << ".qfpreset";

        // A valid entry comes first, so the refusal must cover the whole archive and not just the
        // broken entry.
        const auto archive = makeArchive ({ "Good.qfpreset", name }, c.bytes);
        EXPECT_FALSE (isSafe (archive));

        juce::MemoryInputStream stream (archive, false);
        EXPECT_FALSE (qf::extractMissingPresetFiles (stream, folder.getFile()));
        // TemporaryFile only picks an unused path, so the folder's absence shows that extraction
        // created nothing, not even the valid entry.
        EXPECT_FALSE (folder.getFile().exists());
    }
}

// Counts what is read, to show that the check never reads an archive whole.
class CountingStream final : public juce::InputStream
{
public:
    explicit CountingStream (const juce::MemoryBlock& data)
        : source (data, false)
    {
    }

    juce::int64 getTotalLength() override { return source.getTotalLength(); }
    bool isExhausted() override { return source.isExhausted(); }
    juce::int64 getPosition() override { return source.getPosition(); }
    bool setPosition (juce::int64 position) override { return source.setPosition (position); }

    // Only bytes actually returned are counted, and setPosition reads nothing, so a check that
    // seeks to the end and the directory adds little.
    int read (void* destination, int maxBytes) override
    {
        const auto got = source.read (destination, maxBytes);
        bytesRead += got;
        return got;
    }

    juce::int64 bytesRead = 0;

private:
    juce::MemoryInputStream source;
};

TEST (ZipArchiveCheck, ReadsOnlyTheEndAndTheDirectory)
{
    // 16 MiB of zeros, stored as is, so the archive exceeds 16 MiB and a read total under 2 MiB
    // shows the content was skipped.
    juce::MemoryBlock bigPreset (16 * 1024 * 1024, true);
    const auto archive = makeArchive ({ "Big.qfpreset", "Small.qfpreset" }, "#", bigPreset);
    CountingStream stream (archive);

    EXPECT_TRUE (qf::isZipArchiveSafeToOpen (stream));
    EXPECT_LT (stream.bytesRead, 2 * 1024 * 1024);
}

// A file larger than any archive the plug-in takes is refused by its size, before a byte
// of it is read: a sparse file, so the test costs no disk space.
TEST (ZipArchiveCheck, HugeFileIsRefusedByItsSize)
{
    const juce::TemporaryFile huge (".zip");
    ASSERT_TRUE (huge.getFile().create());
    // Truncating to 5 << 30 bytes (5 GiB) makes a sparse file whose length is reported without any
    // data being stored.
    ASSERT_EQ (::truncate (huge.getFile().getFullPathName().toRawUTF8(), 5LL << 30), 0);

    // With the default archive limit as the cap, opening is refused by size alone and returns
    // null.
    EXPECT_EQ (qf::platform::openRegularFile (huge.getFile(), qf::ZipArchiveLimits().maxArchiveBytes), nullptr);

    // With no cap the file opens, and the check itself must then refuse it.
    const auto stream = qf::platform::openRegularFile (huge.getFile(), std::numeric_limits<juce::int64>::max());
    ASSERT_NE (stream, nullptr);
    EXPECT_FALSE (qf::isZipArchiveSafeToOpen (*stream));
}

TEST (ZipEntryReading, Crc32IsTheOneOfZip)
{
    // "123456789" must give 0xCBF43926, the standard check value of the CRC-32 that ZIP uses, and
    // no input must give zero.
    EXPECT_EQ (qf::computeCrc32 ("123456789", 9), 0xcbf43926u);
    EXPECT_EQ (qf::computeCrc32 ("", 0), 0u);
}

// What the framework's builder writes, stored or deflated, reads back as it went in.
TEST (ZipEntryReading, ReadsTheFrameworksArchivesBack)
{
    // Level 0 stores the entry and level 9 deflates it, which the directory reports as method 0
    // and method 8.
    for (const int level : { 0, 9 })
    {
        SCOPED_TRACE (level);
        const auto text = juce::String::repeatedString ("<VexmoorSettings PresetName=\"A\"/>", 50);
        juce::ZipFile::Builder builder;
        builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), level,
                          "Folder/A.qfpreset", juce::Time (2024, 0, 1, 0, 0));
        juce::MemoryOutputStream out;
        ASSERT_TRUE (builder.writeToStream (out, nullptr));

        juce::MemoryInputStream stream (out.getData(), out.getDataSize(), false);
        const auto entries = qf::readZipDirectory (stream, {});
        ASSERT_TRUE (entries.has_value());
        ASSERT_EQ (entries->size(), 1u);
        EXPECT_EQ (entries->front().name, "Folder/A.qfpreset");
        EXPECT_EQ (entries->front().method, level == 0 ? 0u : 8u);

        // The content is read through the same stream as the directory, starting from the entry
        // that the directory gave.
        const auto content = qf::readZipEntry (stream, entries->front());
        ASSERT_TRUE (content.has_value());
        EXPECT_EQ (content->toString(), text);
    }
}
} // namespace
