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
