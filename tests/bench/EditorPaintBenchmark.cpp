#include "editor/VexmoorAudioProcessorEditor.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <vector>
#include <juce_events/juce_events.h>

// Cost of one frame of the editor's 33 ms timer: the level-history strip and the meter block
// painted into a software image, with their children, as the window's peer paints them.
// Audio runs between frames (untimed), so the curves and meters move as they do in a host.
// Besides the mean, each case reports the median and the slowest of its frames.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocksPerFrame = 3; // about 33 ms of audio

void paintTimerFrames (benchmark::State& state, int width, bool glow)
{
    const TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;
    ProcessorHarness::prepare (processor, sampleRate, blockSize);
    processor.glowRenderer = glow;
    processor.animationPlayer = true;
    processor.uiWidth = width;

    auto buffer = ProcessorHarness::makeBuffer (processor, blockSize);
    int64_t playedSamples = 0;

    const auto playAudio = [&] (int blocks)
    {
        for (int block = 0; block < blocks; ++block)
        {
            TestSignals::fillMusicLike (buffer, 0, 2, playedSamples, sampleRate, 0.9f);
            ProcessorHarness::process (processor, buffer);
            playedSamples += blockSize;
        }
    };

    // Fill the five seconds of history first.
    playAudio (static_cast<int> (5.0 * sampleRate / blockSize));

    VexmoorAudioProcessorEditor editor (processor, processor.parameters);
    juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    // The first paint draws everything, as the window's first paint does.
    {
        juce::Graphics g (canvas);
        editor.paintEntireComponent (g, true);
    }

    std::vector<double> frameMilliseconds;

    for (auto _ : state)
    {
        state.PauseTiming();
        playAudio (blocksPerFrame);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const auto frameRegion = editor.advanceFrame();
        juce::Graphics g (canvas);
        g.reduceClipRegion (frameRegion);
        editor.paintEntireComponent (g, true);
        frameMilliseconds.push_back (
            std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
    }

    // The slowest frame matters as much as the usual one: a frame that takes much longer
    // than the others shows as a stutter. The 99th percentile tells a slow kind of frame from
    // the odd one the scheduler interrupted on a busy machine.
    std::sort (frameMilliseconds.begin(), frameMilliseconds.end());
    const auto median = frameMilliseconds[frameMilliseconds.size() / 2];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = frameMilliseconds[frameMilliseconds.size() * 99 / 100];
    state.counters["max_ms"] = frameMilliseconds.back();
    state.counters["max_over_median"] = frameMilliseconds.back() / median;
}
} // namespace

BENCHMARK_CAPTURE (paintTimerFrames, 900x300_glow, 900, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (paintTimerFrames, 900x300_no_glow, 900, false)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (paintTimerFrames, 1000x333_glow, 1000, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (paintTimerFrames, 1800x600_glow, 1800, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (paintTimerFrames, 1800x600_no_glow, 1800, false)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
