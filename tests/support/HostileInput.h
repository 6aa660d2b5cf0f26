#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// Fixtures for input found by fuzzing: documents that must be refused whole, kinds of
// file that must never be read, and a folder that stands for the rest of the disk.
namespace HostileInput
{
struct Document
{
    const char* what;
    juce::MemoryBlock bytes;
};

// The bytes of a state document "<VexmoorSettings PresetName=...>" with the given raw
// bytes as the name and a Depth of 12.5.
juce::MemoryBlock stateDocument (const juce::MemoryBlock& nameBytes, const juce::String& innerXml = {});

// State documents that every reader must refuse whole: invalid UTF-8, deep nesting, more
// than the size limit, references the parser would misread, entity declarations.
std::vector<Document> refusedStateDocuments();

// The framework's state block (magic, length, text, zero) around the bytes.
juce::MemoryBlock stateBlockAround (const juce::MemoryBlock& text);

// What a damaged or hostile data folder may hold where a document is expected.
enum class FileKind
{
    namedPipe,
    linkToDevZero,
    danglingLinkOutside,
    linkLoop,
    folder,
    tooLarge,
};

struct FileKindCase
{
    const char* what;
    FileKind kind;
};

const std::vector<FileKindCase>& fileKinds();

// Puts that kind of entry at the path (parent folders are created); links that dangle
// point into the outside folder.
void createFileOfKind (const juce::File& file, FileKind kind, const juce::File& outsideFolder);

// Every refused state document written as a file, then every kind of file above.
struct HostileFile
{
    juce::String what;
    std::function<void (const juce::File& file, const juce::File& outsideFolder)> create;
};

std::vector<HostileFile> hostileFiles();

// A temporary folder outside the data folder with one file in it; the snapshot lists
// every entry below it with size and time, so a test can show that nothing there was
// created or changed.
class OutsideFolder final
{
public:
    OutsideFolder();
    ~OutsideFolder();

    const juce::File& getFolder() const noexcept { return folder; }
    juce::StringArray snapshot() const;

private:
    juce::File folder;

    JUCE_DECLARE_NON_COPYABLE (OutsideFolder)
};
} // namespace HostileInput
