/*
 * Tests the guards on outside input: UTF-8 checks and conversion, decimal reading at the edges of
 * the double range, a structural XML scan with depth and attribute-size limits, the document size
 * limit, a reader that opens only regular files or links to them up to a size, and an atomic
 * writer that replaces links. Most tests check a guard together with what relies on it, so the two
 * must agree. For example, the scan and the safe parser must accept the same documents, and the
 * file reader and the file parser must refuse the same kinds of file.
 */
#include "engine/formats/AttributeText.h"
#include "engine/formats/InputLimits.h"
#include "engine/formats/SafeXml.h"
#include "engine/formats/Utf8Text.h"
#include "engine/formats/XmlStructureScan.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/RegularFileReader.h"
#include "engine/platform/RegularFileStream.h"
#include "tests/support/HostileInput.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <unistd.h>

namespace
{
TEST (Utf8Text, AcceptsOnlyWellFormedSequences)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool valid;
    };
    // The valid rows cover each sequence length up to four bytes and the highest code point; the
    // invalid rows cover truncation, overlong forms, a surrogate, a value above the range and lead
    // bytes that can never start a sequence.
    const Case cases[] = {
        { "empty", "", true },
        { "ASCII", "Preset 1", true },
        { "two bytes", "\xc3\xa9", true },
        { "three bytes", "\xe2\x82\xac", true },
        { "four bytes", "\xf0\x9d\x84\x9e", true },
        { "highest character", "\xf4\x8f\xbf\xbf", true },
        { "stray continuation", "\x80", false },
        { "lead byte alone", "\xc0", false },
        { "three-byte lead alone", "\xe0", false },
        { "cut at the end", "ab\xe2\x82", false },
        { "lead followed by ASCII", "\xe2xyz", false },
        { "overlong two bytes", "\xc1\xbf", false },
        { "overlong three bytes", "\xe0\x9f\xbf", false },
        { "overlong four bytes", "\xf0\x8f\xbf\xbf", false },
        { "surrogate", "\xed\xa0\x80", false },
        { "above U+10FFFF", "\xf4\x90\x80\x80", false },
        { "five-byte lead", "\xf8\x88\x80\x80\x80", false },
        { "byte FF", "\xff\xfe", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (qf::isValidUtf8 (c.bytes.data(), c.bytes.size()), c.valid);

        const auto text = qf::makeStringFromUtf8 (c.bytes.data(), c.bytes.size());
        // Conversion must fail exactly when validation does, so an invalid sequence never reaches
        // a String.
        ASSERT_EQ (text.has_value(), c.valid);

        if (c.valid)
        {
            // Valid text keeps its byte count when converted back, so nothing was replaced or
            // dropped.
            EXPECT_EQ (text->getNumBytesAsUTF8(), c.bytes.size());
        }
    }
}

TEST (Utf8Text, TextEndsAtTheFirstZeroByte)
{
    // The length 15 is given explicitly because a plain literal would stop at the zero. An invalid
    // byte follows the zero, yet the conversion succeeds, so nothing after the first zero is
    // checked.
    const std::string bytes ("name\0\x80 trailing", 15);
    const auto text = qf::makeStringFromUtf8 (bytes.data(), bytes.size());
    ASSERT_TRUE (text.has_value());
    EXPECT_EQ (*text, "name");

    // Exactly the given bytes are read: a sequence cut by the count is invalid.
    EXPECT_FALSE (qf::makeStringFromUtf8 ("\xe2\x82\xac", 2).has_value());
}

// A number too small for a double reads as zero with its sign, one too large as no number
// (NaN), however long its text and whichever part (digits or exponent) puts it there.
TEST (DecimalNumber, AnUnderflowReadsAsZeroAndAnOverflowAsNoNumber)
{
    struct Case
    {
        const char* what;
        juce::String text;
        double expected;
    };
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    // 16,000 digits push a value past the double range through its digits alone. Paired with an
    // exponent, the two must be combined before deciding: "1" with 16,000 zeros and e-16400 is
    // 10^-400, which reads 0, while with e-16300 it is 10^-300.
    const auto zeros = juce::String::repeatedString ("0", 16000);
    const auto nines = juce::String::repeatedString ("9", 16000);
    // More worked rows: "0." with 16,000 zeros, then 1e15000, is 10^-16001 × 10^15000 = 10^-1001,
    // which reads 0. "0x1p-1074" stops at the x and reads 0. "  +12.5e-1xyz" skips spaces, takes
    // the plus sign, ignores the trailing letters and reads 1.25.
    const Case cases[] = {
        { "exponent below the range", "1e-400", 0.0 },
        { "negative exponent below the range", "-1e-400", -0.0 },
        { "16,000 zeros after the point", "0." + zeros + "1", 0.0 },
        { "16,000 zeros after the point, negative", "  -0." + zeros + "1", -0.0 },
        { "zeros after the point, exponent not enough", "0." + zeros + "1e15000", 0.0 },
        { "zeros before the point, exponent too small", "1" + zeros + "e-16400", 0.0 },
        { "zeros before the point, exponent into the range", "1" + zeros + "e-16300", 1e-300 },
        { "exponent far below any range", "+1e-99999999999999999999999", 0.0 },
        { "digits far beyond the range with an exponent far below", nines + "e-99999999999999999999999", 0.0 },
        { "smallest subnormal", "4.9e-324", std::numeric_limits<double>::denorm_min() },
        { "small but normal", "1e-300", 1e-300 },
        { "negative zero", "-0", -0.0 },
        { "negative zero with a point", "-0.0", -0.0 },
        { "hexadecimal reads up to the x", "0x1p-1074", 0.0 },
        { "zero with a huge exponent", "0e99999999999999999999", 0.0 },
        { "exponent above the range", "1e400", nan },
        { "negative exponent above the range", "-1e400", nan },
        { "16,000 digits before the point", nines + ".5", nan },
        { "zeros after the point with an exponent far above", "0." + zeros + "1e99999999999999999999", nan },
        { "exponent far above any range", "1e99999999999999999999", nan },
        { "ordinary", "  +12.5e-1xyz", 1.25 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto value = qf::readDecimalNumber (c.text);

        // NaN never equals itself, so it is checked with isnan.
        if (std::isnan (c.expected))
        {
            EXPECT_TRUE (std::isnan (value)) << value;
        }
        else
        {
            EXPECT_EQ (value, c.expected);
            // -0.0 == 0.0 holds, so the sign is checked separately.
            EXPECT_EQ (std::signbit (value), std::signbit (c.expected));
        }
    }
}

// n opening tags, then n closing ones, for a depth of n; for example, nested (2) is
// "<a><a></a></a>".
juce::String nested (int levels)
{
    return juce::String::repeatedString ("<a>", levels) + juce::String::repeatedString ("</a>", levels);
}

TEST (XmlStructureScan, AcceptsWhatTheParserReadsPlainlyAndRefusesTheRest)
{
    struct Case
    {
        const char* what;
        juce::String text;
        bool accepted;
    };
    // 64 levels pass and 65 fail, so maximumXmlDepth allows 64. The siblings case adds <b/> and
    // <c></c> beside inner elements without failing, so depth counts open elements only. The two
    // attribute rows bracket 16 * 1024 bytes: 3276 × "&amp;" is 16,380 bytes, while 16,385 plain
    // bytes is one over.
    const Case cases[] = {
        { "state as saved",
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<S PresetName=\"a &amp; b &#8364;\" V='1'>"
          "<Parameters><PARAM id=\"Depth\" value=\"1.0\"/></Parameters></S>",
          true },
        { "comments, instructions and CDATA",
          "<!-- c --><?pi x?><a <!-- in tag --> b = \"1\"><![CDATA[<x><y><z>]]>"
          "<!-- <b> -->t</a>",
          true },
        { "instruction inside the root", "<a><?p?>t</a>", false },
        { "instruction inside a tag", "<a <?p?> b=\"1\"/>", false },
        { "references in any letter case", "<a b=\"&AMP;&Quot;&apos;&lt;&GT;&#x1F600;&#65;\">&lt;x&gt;</a>", true },
        { "64 levels", nested (64), true },
        { "65 levels", nested (65), false },
        { "64 levels and siblings", nested (63).replace ("</a></a>", "</a><b/><c></c></a>"), true },
        { "self-closed elements do not nest", "<r>" + juce::String::repeatedString ("<a/>", 1000) + "</r>", true },
        { "unclosed", "<a><b></b>", false },
        { "last closing tag cut", "<a><b/></a", true },
        { "document type", "<!DOCTYPE a [<!ENTITY x \"y\">]><a>&x;</a>", false },
        { "other declaration", "<a><!ELEMENT a ANY></a>", false },
        { "unknown entity", "<a b=\"&x;\"/>", false },
        { "ampersand alone", "<a>&</a>", false },
        { "reference to zero", "<a>&#0;</a>", false },
        { "reference to a surrogate", "<a>&#xDFFF;</a>", false },
        { "reference too large", "<a>&#1114112;</a>", false },
        { "reference without digits", "<a>&#;</a>", false },
        { "reference without semicolon", "<a b=\"&#12\"/>", false },
        { "unquoted value", "<a b=1/>", false },
        { "value without name", "<a =\"1\"/>", false },
        { "quote without equals", "<a \"><b><c>\"/>", false },
        { "space before the name", "< a/>", false },
        { "non-ASCII name", juce::String (juce::CharPointer_UTF8 ("<\xc3\xa9/>")), false },
        { "unterminated comment", "<a><!-- x</a>", false },
        { "unterminated value", "<a b=\"1/>", false },
        { "longest attribute value", "<a b=\"" + juce::String::repeatedString ("&amp;", 16 * 1024 / 5) + "\"/>", true },
        { "attribute value too long", "<a b='" + juce::String::repeatedString ("x", 16 * 1024 + 1) + "'/>", false },
        { "text only", "just text", false },
        { "empty", "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Both checks must give the same answer for every case, so whatever the scan accepts, the
        // parser reads as a document.
        EXPECT_EQ (qf::hasSafeXmlStructure (c.text, qf::maximumXmlDepth, qf::maximumXmlAttributeSize), c.accepted);

        // Whatever the scan accepts, the framework's parser reads as a document too.
        EXPECT_EQ (qf::parseXmlSafely (c.text) != nullptr, c.accepted);
    }
}

TEST (XmlStructureScan, TheSizeLimitComesFirst)
{
    // "<a>" and "</a>" take 7 bytes, so the filler brings the text to exactly maximumDocumentSize.
    // One extra space is still well-formed, so its refusal can only come from the size limit.
    const auto atLimit = "<a>" + juce::String::repeatedString ("x", static_cast<int> (qf::maximumDocumentSize) - 7) + "</a>";
    ASSERT_EQ (atLimit.getNumBytesAsUTF8(), qf::maximumDocumentSize);
    EXPECT_NE (qf::parseXmlSafely (atLimit), nullptr);
    EXPECT_EQ (qf::parseXmlSafely (atLimit + " "), nullptr);
}

// outside is a folder beyond the data folder, used as a target for links and as a snapshot to
// compare against.
class RegularFileReader : public testing::Test
{
protected:
    TemporaryDataFolder dataFolder;
    HostileInput::OutsideFolder outside;
    const juce::File file = dataFolder.getFolder().getChildFile ("file.txt");
};

TEST_F (RegularFileReader, ReadsSmallRegularFilesAndLinksToThem)
{
    ASSERT_TRUE (file.replaceWithText ("content"));
    const auto link = dataFolder.getFolder().getChildFile ("link.txt");
    ASSERT_TRUE (file.createSymbolicLink (link, true));

    for (const auto& path : { file, link })
    {
        // The limit is inclusive: 7 equals the length of "content" and passes for the file and for
        // the link to it, while 6 is refused rather than cut.
        const auto content = qf::platform::readRegularFile (path, 7);
        ASSERT_TRUE (content.has_value());
        EXPECT_EQ (content->toString(), "content");
    }

    EXPECT_FALSE (qf::platform::readRegularFile (file, 6).has_value());
    // An empty File and a missing path both give no content.
    EXPECT_FALSE (qf::platform::readRegularFile (juce::File(), 100).has_value());
    EXPECT_FALSE (qf::platform::readRegularFile (dataFolder.getFolder().getChildFile ("missing"), 100).has_value());
}

TEST_F (RegularFileReader, RefusesEverythingElseWithoutBlocking)
{
    // Each hostile kind is created inside the data folder, some reaching into outside; the reader
    // and the file parser must refuse every one.
    for (const auto& fileKind : HostileInput::fileKinds())
    {
        SCOPED_TRACE (fileKind.what);
        const auto path = dataFolder.getFolder().getChildFile (fileKind.what);
        HostileInput::createFileOfKind (path, fileKind.kind, outside.getFolder());
        EXPECT_FALSE (qf::platform::readRegularFile (path, qf::maximumDocumentSize).has_value());
        EXPECT_EQ (qf::parseXmlFileSafely (path), nullptr);
    }
}

TEST_F (RegularFileReader, AStreamOverAFileThatShrinksEndsWhereTheFileNowEnds)
{
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("x", 100)));
    // Opened with a limit of 100, then truncated to 40 bytes through the POSIX call while the
    // stream is still open.
    const auto stream = qf::platform::openRegularFile (file, 100);
    ASSERT_NE (stream, nullptr);
    ASSERT_EQ (::truncate (file.getFullPathName().toRawUTF8(), 40), 0);

    char buffer[100] {};
    // The read returns the 40 bytes that remain, the stream reports itself exhausted, and a
    // further read returns 0.
    EXPECT_EQ (stream->read (buffer, 100), 40);
    EXPECT_TRUE (stream->isExhausted()) << "a reader that waits for the end must not wait for ever";
    EXPECT_EQ (stream->read (buffer, 100), 0);
}

TEST_F (RegularFileReader, AtomicWriteReplacesALinkWithoutFollowingIt)
{
    const auto before = outside.snapshot();
    // file becomes a link to canary.txt in the outside folder, so a writer that followed the link
    // would change the snapshot.
    ASSERT_TRUE (outside.getFolder().getChildFile ("canary.txt").createSymbolicLink (file, true));

    const juce::MemoryBlock content ("new", 3);
    ASSERT_TRUE (qf::platform::writeFileAtomically (file, content));

    EXPECT_FALSE (file.isSymbolicLink());
    EXPECT_EQ (file.loadFileAsString(), "new");
    EXPECT_EQ (outside.snapshot(), before);
    // Exactly one file is left in the data folder, so no temporary file from the write remains.
    EXPECT_EQ (dataFolder.getFolder().findChildFiles (juce::File::findFiles, false, "*").size(), 1);
}
} // namespace
