#include "engine/formats/ZipArchiveCheck.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "presets/library/PresetImport.h"
#include "tests/support/TemporaryDataFolder.h"

#include <benchmark/benchmark.h>

// Import of the archives at the limits an import admits, from the chosen file to the last
// file in place, as the browser's Import runs it on the message thread.
namespace
{
juce::File writeArchive (const juce::File& file, int entries, size_t entryBytes, const juce::String& folderPath)
{
    juce::MemoryBlock content (entryBytes);
    juce::Random random (1);
    random.fillBitsRandomly (content.getData(), content.getSize());
    juce::ZipFile::Builder builder;

    for (int index = 0; index < entries; ++index)
        builder.addEntry (new juce::MemoryInputStream (content, true), 0, folderPath + juce::String (index) + ".qfpreset",
                          juce::Time::getCurrentTime());

    juce::FileOutputStream out (file);
    out.setPosition (0);
    out.truncate();
    builder.writeToStream (out, nullptr);
    return file;
}

void importArchive (benchmark::State& state, const juce::File& archive,
                    presetImport::ImportResult expected = presetImport::ImportResult::imported)
{
    VexmoorAudioProcessor processor;
    PresetLibrary library (processor, processor.presetsFolder);
    const auto target = processor.presetsFolder.getChildFile ("User");

    for (auto _ : state)
    {
        if (presetImport::importFile (archive, target, library) != expected)
            state.SkipWithError ("unexpected import result");

        state.PauseTiming();
        target.getChildFile (archive.getFileNameWithoutExtension()).deleteRecursively();
        state.ResumeTiming();
    }
}

// The most entries an import takes, each a small file.
void importManySmallEntries (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    const qf::ZipArchiveLimits limits;
    importArchive (state, writeArchive (dataFolder.getFolder().getChildFile ("Count.zip"), limits.maxEntries, 600, {}));
}

// The most entries and bytes an import takes, in the deepest folder the browser shows
// below the archive's own folder in User.
void importLargestArchive (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    const qf::ZipArchiveLimits limits;
    const auto entryBytes = static_cast<size_t> (limits.maxUnpackedBytes / limits.maxEntries) - 64;
    importArchive (state, writeArchive (dataFolder.getFolder().getChildFile ("Largest.zip"), limits.maxEntries, entryBytes,
                                        juce::String::repeatedString ("f", 200) + "/"));
}

// Names at the length limit, each 506 folders deep: refused, as the browser shows no such folder.
void importTooDeepArchive (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    importArchive (
        state,
        writeArchive (dataFolder.getFolder().getChildFile ("Deep.zip"), 300, 600, juce::String::repeatedString ("d/", 506)),
        presetImport::ImportResult::failed);
}
} // namespace

BENCHMARK (importManySmallEntries)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);
BENCHMARK (importLargestArchive)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);
BENCHMARK (importTooDeepArchive)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);
