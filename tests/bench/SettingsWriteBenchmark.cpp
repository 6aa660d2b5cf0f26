#include "engine/formats/SafeXml.h"
#include "engine/formats/SharedXmlFileWriter.h"
#include "engine/formats/XmlFileWriting.h"
#include "engine/platform/InterProcessFileLock.h"
#include "tests/support/TemporaryDataFolder.h"

#include <benchmark/benchmark.h>

// The lock between processes that each write of the settings file takes: the lock alone
// (opening its file, locking, letting go), a whole write through the writer with it, and
// the same write's reading and replacing without it. Nobody else holds the lock.
namespace
{
using namespace std::chrono_literals;

std::unique_ptr<juce::XmlElement> settingsDocument (int width)
{
    auto settings = std::make_unique<juce::XmlElement> ("VexmoorGlobals");
    settings->setAttribute ("uiWidth", width);
    settings->setAttribute ("uiHeight", 300);

    for (const auto* name : { "openGLmode", "toolTips", "animationPlayer", "glowRenderer", "outrunMode" })
        settings->setAttribute (name, 1);

    return settings;
}

void lockAlone (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    const auto lockFile = dataFolder.getFolder().getChildFile (".Vexmoor_globals.txt.lock");

    for (auto _ : state)
    {
        const qf::platform::InterProcessFileLock lock (lockFile, 0ms);
        benchmark::DoNotOptimize (lock.getState());
    }
}

void writeWithTheLock (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    const auto file = dataFolder.getFolder().getChildFile ("Vexmoor_globals.txt");
    qf::SharedXmlFileWriter writer;
    int width = 600;

    for (auto _ : state)
        benchmark::DoNotOptimize (writer.writeAttributesNow (file, *settingsDocument (++width), { "uiWidth", "uiHeight" }));
}

void writeWithoutTheLock (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    const auto file = dataFolder.getFolder().getChildFile ("Vexmoor_globals.txt");
    qf::writeXmlFile (*settingsDocument (600), file);
    int width = 600;

    for (auto _ : state)
    {
        const auto onDisk = qf::parseXmlFileSafely (file);
        onDisk->setAttribute ("uiWidth", ++width);
        benchmark::DoNotOptimize (qf::writeXmlFile (*onDisk, file));
    }
}
} // namespace

BENCHMARK (lockAlone)->Unit (benchmark::kMicrosecond)->UseRealTime();
BENCHMARK (writeWithTheLock)->Unit (benchmark::kMicrosecond)->UseRealTime();
BENCHMARK (writeWithoutTheLock)->Unit (benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
