#include "tests/support/ProcessorHarness.h"
#include "tests/support/ReferenceBlockProcessor.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// Cost of the processor's block processing against the straightforward evaluation, for
// stereo at 48 kHz in 512-sample blocks of a music-like signal, with parameters at rest
// and while every smoothed parameter keeps ramping.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numChannels = 2;
constexpr int numPrecomputedBlocks = 64;

enum class Path
{
    production,
    reference
};

void retargetEverything (VexmoorAudioProcessor& processor, int64_t block)
{
    const auto upward = block % 2 == 0;
    ProcessorHarness::setParameter (processor, "Depth", upward ? 80.0f : 40.0f);
    ProcessorHarness::setParameter (processor, "Time", upward ? 30.0f : 70.0f);
    ProcessorHarness::setParameter (processor, "Input Gain", upward ? 3.0f : -3.0f);
    ProcessorHarness::setParameter (processor, "Low Level", upward ? 2.0f : -2.0f);
    ProcessorHarness::setParameter (processor, "Mid Threshold", upward ? -40.0f : -20.0f);
}

void processBlocks (benchmark::State& state, Path path, bool ramping)
{
    const TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;
    ReferenceBlockProcessor reference (processor);
    ProcessorHarness::prepare (processor, sampleRate, blockSize);
    reference.prepare (sampleRate);

    std::vector<juce::AudioBuffer<float>> input;

    for (int block = 0; block < numPrecomputedBlocks; ++block)
    {
        input.push_back (ProcessorHarness::makeBuffer (processor, blockSize));
        TestSignals::fillMusicLike (input.back(), 0, numChannels, int64_t (block) * blockSize, sampleRate, 0.7f);
    }

    auto buffer = ProcessorHarness::makeBuffer (processor, blockSize);
    juce::MidiBuffer midi;
    int64_t block = 0;

    for (auto _ : state)
    {
        if (ramping)
            retargetEverything (processor, block);

        buffer.makeCopyOf (input[static_cast<size_t> (block % numPrecomputedBlocks)], true);

        if (path == Path::production)
            processor.processBlock (buffer, midi);
        else
            reference.process (buffer);

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        ++block;
    }

    const auto samples = static_cast<double> (state.iterations()) * blockSize;
    // Shown in seconds with an SI prefix: "25n" is 25 ns per sample and channel.
    state.counters["per_sample_channel"] =
        benchmark::Counter (samples * numChannels, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["x_realtime"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK_CAPTURE (processBlocks, production_at_rest, Path::production, false)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (processBlocks, reference_at_rest, Path::reference, false)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (processBlocks, production_ramping, Path::production, true)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (processBlocks, reference_ramping, Path::reference, true)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
