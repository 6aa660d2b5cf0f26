/*
 * Builds byte-exact fixtures for hostile-input tests. stateDocument wraps raw name bytes in a
 * settings document; refusedStateDocuments fills it with malformed UTF-8, deep nesting, oversized
 * text and bad references, and stateBlockAround frames any text as a framework state block.
 * createFileOfKind puts a non-document entry (pipe, link, folder, oversized file) at a path.
 * hostileFiles turns both families into creator callbacks, documents first, and OutsideFolder
 * gives the tests a directory whose snapshot shows whether any of those entries reached outside
 * the data folder.
 */
#include "tests/support/HostileInput.h"

#include <sys/stat.h>
#include <unistd.h>

namespace HostileInput
{
namespace
{
// The UTF-8 bytes of the text with no terminating zero, so the length is exact.
juce::MemoryBlock bytesOf (const juce::String& text) { return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); }

juce::MemoryBlock bytesOf (std::initializer_list<unsigned char> bytes)
{
    juce::MemoryBlock block;

    for (auto byte : bytes)
        block.append (&byte, 1);

    return block;
}

// The given bytes come first and "Preset" after them, so a name reader meets the bad sequence at
// its very start and still has valid text behind it.
juce::MemoryBlock nameStartingWith (std::initializer_list<unsigned char> bytes)
{
    auto name = bytesOf (bytes);
    name.append ("Preset", 6);
    return name;
}

juce::String repeated (const juce::String& text, int count)
{
    juce::MemoryOutputStream out;

    for (int i = 0; i < count; ++i)
        out << text;

    return out.toString();
}
} // namespace

// The name bytes are written raw, without escaping, so invalid UTF-8 and entity references reach
// the parser exactly as given; innerXml lands inside Parameters after the Depth entry.
juce::MemoryBlock stateDocument (const juce::MemoryBlock& nameBytes, const juce::String& innerXml)
{
    juce::MemoryOutputStream document;
    document << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VexmoorSettings PresetName=\"";
    document.write (nameBytes.getData(), nameBytes.getSize());
    document << "\" Version=\"65536\"><Parameters><PARAM id=\"Depth\" value=\"12.5\"/>" << innerXml
             << "</Parameters></VexmoorSettings>\n";
    return document.getMemoryBlock();
}

std::vector<Document> refusedStateDocuments()
{
    std::vector<Document> documents;
    // Takes the bytes by value and moves them into the list, so each entry owns its own document.
    const auto add = [&documents] (const char* what, juce::MemoryBlock bytes) {
        documents.push_back ({ what, std::move (bytes) });
    };

    add ("name starts with 0x80", stateDocument (nameStartingWith ({ 0x80 })));
    add ("name starts with 0xC0", stateDocument (nameStartingWith ({ 0xc0 })));
    add ("name starts with 0xE0", stateDocument (nameStartingWith ({ 0xe0 })));
    add ("overlong slash", stateDocument (nameStartingWith ({ 0xc0, 0xaf })));
    add ("surrogate", stateDocument (nameStartingWith ({ 0xed, 0xa0, 0x80 })));
    add ("above U+10FFFF", stateDocument (nameStartingWith ({ 0xf4, 0x90, 0x80, 0x80 })));
    add ("cut four-byte sequence", stateDocument (bytesOf ({ 'A', 0xf0, 0x9f, 0x98 })));
    add ("30000 unclosed elements", stateDocument (bytesOf ("x"), repeated ("<a>", 30000)));
    add ("30000 nested elements", stateDocument (bytesOf ("x"), repeated ("<a>", 30000) + repeated ("</a>", 30000)));
    // Counting VexmoorSettings and Parameters, 63 nested "a" elements make the 65 levels of the
    // label.
    add ("65 levels", stateDocument (bytesOf ("x"), repeated ("<a>", 63) + repeated ("</a>", 63)));
    add ("400000 ampersand references", stateDocument (bytesOf (repeated ("&amp;", 400000))));
    // 200000 references of 5 bytes each give 1,000,000 bytes of raw name text.
    add ("1 MiB of ampersand references", stateDocument (bytesOf (repeated ("&amp;", 200000))));
    // 16 * 1024 + 1 = 16385 bytes, one more than 16 KiB.
    add ("attribute value over 16 KiB", stateDocument (bytesOf (repeated ("v", 16 * 1024 + 1))));
    // Each "&#8364;" is 7 raw bytes, so the name holds 10,500,000 bytes before any reference is
    // decoded.
    add ("name of 10 MB as references", stateDocument (bytesOf (repeated ("&#8364;", 1500000))));
    add ("one byte over the size limit", stateDocument (bytesOf (repeated ("n", 1024 * 1024))));
    add ("reference to character zero", stateDocument (bytesOf ("a&#0;b")));
    add ("reference to a surrogate", stateDocument (bytesOf ("a&#xD800;b")));
    add ("reference above U+10FFFF", stateDocument (bytesOf ("a&#x110000;b")));
    // The name stops at "a&nope" with no semicolon; the next ';' in the document sits inside the
    // later element's attribute.
    add ("unknown entity reaching a later semicolon", stateDocument (bytesOf ("a&nope"), "<b c=\";\"/>"));
    add ("hex reference swallowing the quote", stateDocument (bytesOf ("a&#x")));
    // Written by hand because stateDocument has no place for a document type declaration; entity b
    // expands to three copies of a.
    add ("document type with entities",
         bytesOf ("<?xml version=\"1.0\"?>\n<!DOCTYPE VexmoorSettings [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;\">]>\n"
                  "<VexmoorSettings PresetName=\"&b;\" Version=\"65536\"><Parameters>"
                  "<PARAM id=\"Depth\" value=\"12.5\"/></Parameters></VexmoorSettings>\n"));
    return documents;
}

// Layout: the magic number, the text length as a 32-bit int, the text bytes, then one zero byte;
// JUCE's writeInt writes little-endian, and a 10-byte text gives a 19-byte block.
juce::MemoryBlock stateBlockAround (const juce::MemoryBlock& text)
{
    juce::MemoryOutputStream block;
    block.writeInt (0x21324356);
    block.writeInt (static_cast<int> (text.getSize()));
    block.write (text.getData(), text.getSize());
    block.writeByte (0);
    return block.getMemoryBlock();
}

const std::vector<FileKindCase>& fileKinds()
{
    // Built once on first call and shared by every caller; the order here is the order
    // hostileFiles appends them.
    static const std::vector<FileKindCase> kinds {
        { "named pipe", FileKind::namedPipe },
        { "link to /dev/zero", FileKind::linkToDevZero },
        { "dangling link outside", FileKind::danglingLinkOutside },
        { "link loop", FileKind::linkLoop },
        { "folder", FileKind::folder },
        { "valid state over the size limit", FileKind::tooLarge },
    };
    return kinds;
}

void createFileOfKind (const juce::File& file, FileKind kind, const juce::File& outsideFolder)
{
    // Parent folders are made first because mkfifo, symlink and the JUCE writers below do not
    // create them.
    file.getParentDirectory().createDirectory();
    const auto path = file.getFullPathName();

    switch (kind)
    {
        case FileKind::namedPipe: ::mkfifo (path.toRawUTF8(), 0600); break;
        // createSymbolicLink is called on the target, so the link is made at file and points at
        // /dev/zero, replacing whatever is there.
        case FileKind::linkToDevZero: juce::File ("/dev/zero").createSymbolicLink (file, true); break;
        // The target inside the outside folder is never created, so the link dangles.
        case FileKind::danglingLinkOutside: outsideFolder.getChildFile ("target").createSymbolicLink (file, true); break;
        // The link's target is its own path, so resolving it loops.
        case FileKind::linkLoop: ::symlink (path.toRawUTF8(), path.toRawUTF8()); break;
        case FileKind::folder: file.createDirectory(); break;
        case FileKind::tooLarge:
        {
            // The comment body of 1,048,576 dashes alone pushes the file past 1 MiB.
            const auto document = stateDocument (bytesOf ("Large"), "<!--" + repeated ("-", 1024 * 1024) + "-->");
            file.replaceWithData (document.getData(), document.getSize());
            break;
        }
    }
}

std::vector<HostileFile> hostileFiles()
{
    std::vector<HostileFile> files;

    // Each lambda captures its own copy of the bytes, so it stays usable after the temporary
    // vector from refusedStateDocuments is gone; the outside folder is ignored for documents.
    for (auto& document : refusedStateDocuments())
        files.push_back ({ document.what, [bytes = document.bytes] (const juce::File& file, const juce::File&)
                           {
                               file.getParentDirectory().createDirectory();
                               file.replaceWithData (bytes.getData(), bytes.getSize());
                           } });

    for (const auto& fileKind : fileKinds())
        files.push_back ({ fileKind.what, [kind = fileKind.kind] (const juce::File& file, const juce::File& outsideFolder)
                           { createFileOfKind (file, kind, outsideFolder); } });

    return files;
}

// createTempFile only picks an unused name in the temp folder; the folder is made below.
OutsideFolder::OutsideFolder()
    : folder (juce::File::createTempFile ("vexmoor-outside"))
{
    folder.createDirectory();
    // The canary gives the folder one known file, so a snapshot shows changes to existing files as
    // well as new entries.
    folder.getChildFile ("canary.txt").replaceWithText ("unchanged");
}

OutsideFolder::~OutsideFolder() { folder.deleteRecursively(); }

juce::StringArray OutsideFolder::snapshot() const
{
    juce::StringArray entries;

    // Recursive, listing files and folders, without following links, so a link left inside is
    // listed itself rather than its target.
    for (const auto& entry :
         juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories, juce::File::FollowSymlinks::no))
        entries.add (entry.getFile().getRelativePathFrom (folder) + " " + juce::String (entry.getFileSize()) + " " +
                     juce::String (entry.getModificationTime().toMilliseconds()));

    // Sorted case-sensitively so two snapshots compare equal whatever order the directory iterator
    // returns entries in.
    entries.sort (false);
    return entries;
}
} // namespace HostileInput
