#pragma once

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

// ZIP archives built in memory for the import and download tests.
using ArchiveEntries = std::vector<std::pair<juce::String, juce::String>>;

juce::MemoryBlock makeZip (const ArchiveEntries& entries, int compressionLevel = 0);

// One entry of zeros, deflated, whose stored sizes claim only a few bytes: only counting
// while unpacking finds out how large it really is. The given entries come before it.
juce::MemoryBlock makeLyingBomb (const juce::String& entryName, size_t realBytes, const ArchiveEntries& entriesBefore = {});

// An archive whose entry is a symbolic link to the target.
juce::MemoryBlock makeSymlinkZip (const juce::String& entryName, const juce::String& linkTarget);

// Local-header compression methods of every entry, in order.
std::vector<int> compressionMethods (const juce::MemoryBlock& archive);

juce::File writeBlock (const juce::File& file, const juce::MemoryBlock& block);

// One entry written as given, for archives whose fields disagree with their data.
struct RawZipEntry
{
    juce::String name;
    juce::MemoryBlock data; // as stored in the archive
    uint32_t method = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t uncompressedSize = 0;
    // Where the directory says the local header is; the real place when negative.
    juce::int64 localHeaderOffset = -1;
};

// An honest entry: stored, or deflated with the framework's compressor.
RawZipEntry makeStoredEntry (const juce::String& name, const juce::String& text);
RawZipEntry makeDeflatedEntry (const juce::String& name, const juce::String& text);

juce::MemoryBlock makeRawZip (const std::vector<RawZipEntry>& entries);

// Archives with nothing a preset could come from or with one damaged entry, the entry named
// as given, each with what is wrong with it. The damaged entry comes after a good one in
// a folder of its own ("Early/Good.qfpreset"), which must not be written either.
std::vector<std::pair<juce::String, juce::MemoryBlock>> makeDamagedArchives (const juce::String& entryName,
                                                                             const juce::String& text);

// Archives whose own entries would take one name (a file and a folder, in either order and at
// any depth, or one file twice), each with what takes it. The entry named as given comes
// first, as a preset that would otherwise be written.
std::vector<std::pair<juce::String, juce::MemoryBlock>> makeConflictingArchives (const juce::String& entryName,
                                                                                 const juce::String& text);
