#include "engine/platform/StaleTemporaries.h"
#include "engine/presetfiles/PresetFolderDepth.h"
#include "tests/support/TemporaryDataFolder.h"

#include <benchmark/benchmark.h>

#if ! JUCE_WINDOWS
#include <fcntl.h>
#include <sys/stat.h>

// The sweep of stale temporary files over a preset folder of 10,000 files, 100 in each of
// 100 folders two levels down, as the first instance's sweep thread runs it (warm cache).
namespace
{
constexpr int fileCount = 10000;
constexpr int filesPerFolder = 100;

juce::File fileAt (const juce::File& presets, int index, const juce::String& name)
{
    return presets.getChildFile ("User/Bank " + juce::String (index / filesPerFolder) + "/" + name);
}

// Makes the file, two hours old when stale.
void writeFile (const juce::File& file, bool stale)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<VexmoorSettings PresetName=\"x\"/>");

    if (stale)
    {
        const auto seconds =
            static_cast<time_t> ((juce::Time::getCurrentTime() - juce::RelativeTime::hours (2.0)).toMilliseconds() / 1000);
        const timespec times[2] = { { seconds, 0 }, { seconds, 0 } };
        ::utimensat (AT_FDCWD, file.getFullPathName().toRawUTF8(), times, 0);
    }
}

juce::String temporaryName (int index)
{
    return ".qf-" + juce::String::toHexString (index * 7919 + 1) + "-" + juce::String (index) + ".tmp";
}

// The folder holds fileCount files of which the first staleCount are stale temporary files
// (the rest presets); each round puts the removed ones back outside the timing.
void sweep (benchmark::State& state, int staleCount)
{
    const TemporaryDataFolder dataFolder;
    const auto presets = dataFolder.getPresetsFolder();

    for (int index = staleCount; index < fileCount; ++index)
        writeFile (fileAt (presets, index, "Preset " + juce::String (index) + ".qfpreset"), false);

    qf::platform::StaleTemporaryLimits limits;
    limits.maxFolderDepth = qf::shownPresetFolderDepth;
    const std::function<bool()> never = [] { return false; };
    int removed = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int index = 0; index < staleCount; ++index)
            writeFile (fileAt (presets, index, temporaryName (index)), true);
        state.ResumeTiming();

        removed = qf::platform::removeStaleTemporaries (presets, limits, never).filesRemoved;
    }

    if (removed != staleCount)
        state.SkipWithError ("not every stale temporary file was removed");

    state.counters["removed"] = removed;
}

// The usual case: nothing to remove.
void sweepTenThousandPresets (benchmark::State& state) { sweep (state, 0); }

// After an import cut short: 2,608 stale temporary files among 7,392 presets.
void sweepAfterAnInterruptedImport (benchmark::State& state) { sweep (state, 2608); }
} // namespace

BENCHMARK (sweepTenThousandPresets)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (sweepAfterAnInterruptedImport)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (10);
#endif
