#include "editor/VexmoorAudioProcessorEditor.h"
#include "engine/VexmoorAudioProcessor.h"
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// Cost of one frame of the editor's 33 ms timer: the level-history strip and the meter block
// painted into a software image, with their children, as the window's peer paints them.
// Audio runs between frames (untimed), so the curves and meters move as they do in a host.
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
    juce::RectangleList<int> frameRegion;
    frameRegion.add (editor.getHistoryRepaintArea());
    frameRegion.add (editor.getMeterRepaintArea());

    juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    for (auto _ : state)
    {
        state.PauseTiming();
        playAudio (blocksPerFrame);
        state.ResumeTiming();

        juce::Graphics g (canvas);
        g.reduceClipRegion (frameRegion);
        editor.paintEntireComponent (g, true);
    }
}
} // namespace

BENCHMARK_CAPTURE (paintTimerFrames, 900x300_glow, 900, true)->Unit (benchmark::kMillisecond);
BENCHMARK_CAPTURE (paintTimerFrames, 900x300_no_glow, 900, false)->Unit (benchmark::kMillisecond);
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
