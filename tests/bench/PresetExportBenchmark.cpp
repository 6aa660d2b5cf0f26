#include "presets/library/PresetExport.h"
#include "tests/support/TemporaryDataFolder.h"

#include <benchmark/benchmark.h>

// Export of the largest folder an import takes back (the entry count and the unpacked
// total at their limits), from the folder to the archive in the chosen folder.
namespace
{
juce::File makeLargestExportableFolder (const juce::File& folder)
{
    const qf::ZipArchiveLimits limits;
    const auto fileSize = static_cast<size_t> (limits.maxUnpackedBytes / limits.maxEntries);
    juce::MemoryBlock content (fileSize);
    juce::Random random (1);
    random.fillBitsRandomly (content.getData(), content.getSize());

    for (int index = 0; index < limits.maxEntries; ++index)
    {
        const auto file =
            folder.getChildFile ("Bank " + juce::String (index / 256) + "/Preset " + juce::String (index) + ".qfpreset");
        file.getParentDirectory().createDirectory();
        file.replaceWithData (content.getData(), content.getSize());
    }

    return folder;
}

void exportLargestFolder (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    const auto source = makeLargestExportableFolder (dataFolder.getFolder().getChildFile ("User"));
    const auto chosen = dataFolder.getFolder().getChildFile ("Chosen");
    chosen.createDirectory();

    for (auto _ : state)
    {
        const auto plan = presetExport::planFolderArchive (source);

        if (! plan || ! presetExport::writeFolderArchive (*plan, chosen.getChildFile ("User.zip")))
            state.SkipWithError ("export failed");
    }
}

// The part that runs before the chooser opens: listing and looking at every file.
void planLargestFolder (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    const auto source = makeLargestExportableFolder (dataFolder.getFolder().getChildFile ("User"));

    for (auto _ : state)
        benchmark::DoNotOptimize (presetExport::planFolderArchive (source).has_value());
}
} // namespace

BENCHMARK (planLargestFolder)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (exportLargestFolder)->Unit (benchmark::kMillisecond)->UseRealTime();

int main (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
