/*
 * Walks an XML document once as bytes, mirroring the framework parser's reading, and accepts it
 * only within limits on depth, attribute size, references and kinds of markup. scanDocument reads
 * what may come before the root and then the root tag; scanContent then tracks the open-element
 * depth until the root closes. Every step moves one shared cursor forward and fails as soon as
 * something falls outside the accepted forms.
 */
#include "engine/formats/XmlStructureScan.h"

#include <cstring>

namespace qf
{
namespace
{
// Each method leaves the cursor where it stopped; any false or Tag::invalid ends the whole scan,
// so no step rewinds.
class XmlStructureScanner final
{
public:
    XmlStructureScanner (const char* text, size_t size, int depthLimit, size_t attributeLimit)
        : position (text)
        , end (text + size)
        , maximumDepth (depthLimit)
        , maximumAttributeSize (attributeLimit)
    {
    }

    bool scanDocument()
    {
        // Processing instructions are allowed here only, before the root.
        if (! skipSpaceAndComments (true) || ! startsWith ("<"))
            return false;

        ++position;
        // A '<!DOCTYPE' or any other '<!' reaches this point and fails, since '!' cannot start a
        // name.
        const auto root = readTag();

        if (root == Tag::invalid)
            return false;

        // A self-closing root such as '<a/>' is the whole document; nothing after it is looked at.
        return root == Tag::empty || scanContent();
    }

private:
    enum class Tag
    {
        open,
        empty,
        invalid
    };

    bool atEnd() const noexcept { return position >= end; }

    bool startsWith (const char* literal) const noexcept
    {
        const auto length = std::strlen (literal);
        return static_cast<size_t> (end - position) >= length && std::memcmp (position, literal, length) == 0;
    }

    bool startsWithIgnoringCase (const char* literal) const noexcept
    {
        const auto length = std::strlen (literal);

        if (static_cast<size_t> (end - position) < length)
            return false;

        // Only the text side is lowered, so literals must be given in lower case.
        for (size_t i = 0; i < length; ++i)
            if (juce::CharacterFunctions::toLowerCase (static_cast<juce::juce_wchar> (position[i])) != literal[i])
                return false;

        return true;
    }

    // Moves past the next occurrence of the terminator; false when there is none.
    bool skipPast (const char* terminator) noexcept
    {
        const auto length = std::strlen (terminator);

        for (; static_cast<size_t> (end - position) >= length; ++position)
        {
            if (std::memcmp (position, terminator, length) == 0)
            {
                position += length;
                return true;
            }
        }

        return false;
    }

    static bool isSpace (char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

    static bool isNameCharacter (char c) noexcept
    {
        // Only ASCII letters, digits and these four marks count, so any byte of a multi-byte
        // character ends a name.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ':' ||
               c == '.';
    }

    static bool isHexDigit (char c) noexcept
    {
        return juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (c)) >= 0;
    }

    // White space and comments, as the parser skips them between markup, and processing
    // instructions where they are allowed; false at an unterminated comment or instruction.
    bool skipSpaceAndComments (bool allowInstructions = false) noexcept
    {
        for (;;)
        {
            while (! atEnd() && isSpace (*position))
                ++position;

            if (startsWith ("<!--"))
            {
                position += 4;

                if (! skipPast ("-->"))
                    return false;
            }
            else if (allowInstructions && startsWith ("<?"))
            {
                position += 2;

                if (! skipPast ("?>"))
                    return false;
            }
            else
            {
                return true;
            }
        }
    }

    bool skipName() noexcept
    {
        const auto* start = position;

        while (! atEnd() && isNameCharacter (*position))
            ++position;

        return position != start;
    }

    // At '&': one of the five named references, or a numeric one for a character a string
    // can hold (not zero, no surrogate, at most U+10FFFF).
    bool skipReference() noexcept
    {
        ++position;

        // Named references match in any letter case, so '&AMP;' passes.
        for (const auto* name : { "amp;", "quot;", "apos;", "lt;", "gt;" })
        {
            if (startsWithIgnoringCase (name))
            {
                position += std::strlen (name);
                return true;
            }
        }

        if (! startsWith ("#"))
            return false;

        ++position;
        const bool hex = startsWith ("x") || startsWith ("X");
        position += hex ? 1 : 0;

        // Six hex or seven decimal digits already reach past 0x10ffff (1114111), so more can only
        // be out of range, and code stays far from overflowing.
        const int maximumDigits = hex ? 6 : 7;
        juce::int64 code = 0;
        int digits = 0;

        for (; ! atEnd() && *position != ';'; ++position, ++digits)
        {
            if (digits == maximumDigits || ! (hex ? isHexDigit (*position) : (*position >= '0' && *position <= '9')))
                return false;

            // getHexDigitValue gives 0 to 9 for decimal digits as well, so one call serves both
            // bases.
            code =
                code * (hex ? 16 : 10) + juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (*position));
        }

        // '&#;' and '&#x;' fail on zero digits, as does text that ends before the ';'.
        if (atEnd() || digits == 0)
            return false;

        ++position;
        // Example: '&#x41;' gives 65 and passes; '&#0;' and '&#xD800;' fail.
        return code > 0 && code <= 0x10ffff && ! (code >= 0xd800 && code <= 0xdfff);
    }

    // After '<': the name, then attributes up to "/>" or ">".
    Tag readTag() noexcept
    {
        if (! skipName())
            return Tag::invalid;

        for (;;)
        {
            // Space and comments are skipped before each attribute, after its name and around '='.
            if (! skipSpaceAndComments() || atEnd())
                return Tag::invalid;

            if (startsWith ("/>"))
            {
                position += 2;
                return Tag::empty;
            }

            if (*position == '>')
            {
                ++position;
                return Tag::open;
            }

            // An attribute must be a name, '=', then a quoted value; a bare name or an unquoted
            // value fails.
            if (! skipName() || ! skipSpaceAndComments() || ! startsWith ("="))
                return Tag::invalid;

            ++position;

            if (! skipSpaceAndComments() || atEnd() || (*position != '"' && *position != '\''))
                return Tag::invalid;

            if (! skipQuotedValue())
                return Tag::invalid;
        }
    }

    bool skipQuotedValue() noexcept
    {
        // Only the same quote character, single or double, ends the value.
        const auto quote = *position++;
        const auto* const start = position;

        while (! atEnd() && *position != quote)
        {
            // Measured in raw bytes since the opening quote, references counted as written: with a
            // limit of 16384 the scan fails once the cursor stands 16384 bytes into the value
            // without reaching the quote.
            if (static_cast<size_t> (position - start) >= maximumAttributeSize)
                return false;

            if (*position == '&')
            {
                if (! skipReference())
                    return false;
            }
            else
            {
                ++position;
            }
        }

        if (atEnd())
            return false;

        ++position;
        return true;
    }

    // Inside the root element, until it closes.
    bool scanContent()
    {
        // The root tag is already open, so depth starts at 1 and the root's own closing tag ends
        // the scan.
        int depth = 1;

        while (! atEnd())
        {
            // Text between tags is passed byte by byte; only the references in it are checked.
            if (*position == '&')
            {
                if (! skipReference())
                    return false;
            }
            else if (*position != '<')
            {
                ++position;
            }
            else if (startsWith ("<!--"))
            {
                if (! skipSpaceAndComments())
                    return false;
            }
            else if (startsWith ("<?"))
            {
                // Inside the root the parser loops forever on an instruction before text.
                return false;
            }
            else if (startsWith ("<![CDATA["))
            {
                // CDATA content is skipped unread, so '<' and '&' inside it do not count.
                position += 9;

                if (! skipPast ("]]>"))
                    return false;
            }
            else if (startsWith ("</"))
            {
                // The parser takes anything up to the next '>' as the closing tag; without
                // one, every open element ends where the text does.
                if (! skipPast (">"))
                    return true;

                // Closing tags are not matched to names; each one only lowers the depth.
                if (--depth == 0)
                    return true;
            }
            else
            {
                // Any other '<!' markup fails in readTag here, since '!' cannot start a name.
                ++position;
                const auto tag = readTag();

                if (tag == Tag::invalid)
                    return false;

                // Only open tags add depth, so '<b/>' leaves it unchanged; with maximumDepth 64,
                // the 65th nested open element, root included, fails.
                if (tag == Tag::open && ++depth > maximumDepth)
                    return false;
            }
        }

        // Elements left open: the parser reports unmatched tags.
        return false;
    }

    const char* position;
    const char* const end;
    const int maximumDepth;
    const size_t maximumAttributeSize;
};
} // namespace

bool hasSafeXmlStructure (const juce::String& text, int maximumDepth, size_t maximumAttributeSize)
{
    // getNumBytesAsUTF8 counts the bytes without the terminating zero, so end falls on that zero.
    const auto* utf8 = text.toRawUTF8();
    return XmlStructureScanner (utf8, text.getNumBytesAsUTF8(), maximumDepth, maximumAttributeSize).scanDocument();
}
} // namespace qf
