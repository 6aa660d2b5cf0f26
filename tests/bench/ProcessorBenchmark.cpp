/*
 * Times the processor's own block processing against a reference evaluation of the same processor,
 * in four scenarios that differ in channel layout, block size and parameter ramping. main reads
 * the round count and an optional side, then runScenario builds two Runners, each with its own
 * processor and 64 precomputed input blocks. In each round both are timed over about one second of
 * audio, in an order that alternates from round to round. Each timing is the thread's CPU time per
 * main-input channel and sample, and one row per scenario prints the medians of both times and of
 * the per-round ratios.
 */
#include "tests/support/ProcessorHarness.h"
#include "tests/support/ReferenceBlockProcessor.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <juce_events/juce_events.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

// Cost of the processor's block processing against the straightforward evaluation, at
// 48 kHz on a music-like signal. Both run side by side in alternating rounds, each timed by
// the thread's own CPU clock, and the medians are printed: on a busy machine a round may
// be slowed down, but rarely the majority of them.
// Usage: vexmoor_bench [rounds [processor|reference]]; naming a side runs only that one,
// for a profiler.
namespace
{
using Set = juce::AudioChannelSet;

// Used for preparing, for generating the test signals and for sizing a round.
constexpr double sampleRate = 48000.0;
// The input cycles through these blocks by block index modulo 64, so at 512 samples the signal
// repeats every 32768 samples, about 0.68 s.
constexpr int numPrecomputedBlocks = 64;
// At 48 kHz this gives 48000 / 512 = 93.75, truncated to 93 blocks per round, or 750 blocks of 64.
constexpr double audioSecondsPerRound = 1.0;

struct Scenario
{
    const char* name;
    // A disabled sidechain means no sidechain bus, and "Sidechain Ext" is set to 0.
    Set input, sidechain, output;
    int blockSize;
    bool ramping;
};

const Scenario scenarios[] = {
    { "stereo, at rest", Set::stereo(), Set::disabled(), Set::stereo(), 512, false },
    { "stereo, ramping", Set::stereo(), Set::disabled(), Set::stereo(), 512, true },
    { "mono->stereo, sidechain", Set::mono(), Set::mono(), Set::stereo(), 512, false },
    { "stereo, at rest, 64", Set::stereo(), Set::disabled(), Set::stereo(), 64, false },
};

// Uses the calling thread's CPU time rather than wall time, so time spent while the thread is
// preempted is not counted.
double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double> (now.tv_sec) + static_cast<double> (now.tv_nsec) * 1.0e-9;
}

// Takes its argument by value, so sorting leaves the caller's vector in round order. For {3, 1, 2}
// it sorts to 1, 2, 3 and returns 2; for {4, 1, 3, 2} it returns (2 + 3) / 2 = 2.5.
double median (std::vector<double> values)
{
    std::sort (values.begin(), values.end());
    const auto middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// One processor driven either through its own processBlock or through the reference.
class Runner final
{
public:
    // The reference side is built from processor, which is declared before reference and so is
    // already constructed here; reordering those members would hand it an unconstructed processor.
    Runner (const Scenario& s, bool useReference)
        : scenario (s)
        , reference (useReference ? std::make_unique<ReferenceBlockProcessor> (processor) : nullptr)
    {
        // Set to 1 exactly when the scenario has a sidechain bus, before the processor is prepared
        // with that layout.
        ProcessorHarness::setParameter (processor, "Sidechain Ext", scenario.sidechain.isDisabled() ? 0.0f : 1.0f);
        ProcessorHarness::prepare (processor, sampleRate, scenario.blockSize, scenario.input, scenario.sidechain,
                                   scenario.output);

        if (reference != nullptr)
            reference->prepare (sampleRate);

        // Main input channels come first, and sidechain channels start at index numMain.
        const auto numMain = scenario.input.size();

        for (int b = 0; b < numPrecomputedBlocks; ++b)
        {
            input.push_back (ProcessorHarness::makeBuffer (processor, scenario.blockSize));
            // Consecutive blocks continue one signal: block 3 of 512 starts at sample 1536.
            const auto start = int64_t (b) * scenario.blockSize;
            TestSignals::fillMusicLike (input.back(), 0, numMain, start, sampleRate, 0.7f);

            if (! scenario.sidechain.isDisabled())
                TestSignals::fillBursts (input.back(), numMain, scenario.sidechain.size(), start, sampleRate);
        }

        // Working buffer that receives a fresh copy before each block, so processing it in place
        // never alters the precomputed inputs.
        buffer = ProcessorHarness::makeBuffer (processor, scenario.blockSize);
    }

    void processNextBlock()
    {
        if (scenario.ramping)
            retargetEverything();

        // Passing true asks JUCE to keep the existing allocation when the sizes already fit, which
        // keeps allocation out of the timed loop.
        buffer.makeCopyOf (input[static_cast<size_t> (block % numPrecomputedBlocks)], true);

        if (reference != nullptr)
            reference->process (buffer);
        else
            ProcessorHarness::process (processor, buffer);

        // The counter selects both the next input block and the direction of the next retargeting.
        ++block;
    }

    // Nanoseconds per channel and sample of the blocks processed in about the given time.
    double timeRound (int numBlocks)
    {
        const auto start = threadSeconds();

        for (int i = 0; i < numBlocks; ++i)
            processNextBlock();

        const auto channelSamples = double (numBlocks) * scenario.blockSize * scenario.input.size();
        // Divides by main input channels only, so mono->stereo counts one channel. For stereo at
        // 512, a round covers 93 × 512 × 2 = 95232 channel-samples.
        return (threadSeconds() - start) * 1.0e9 / channelSamples;
    }

private:
    // Every block restarts the 20 ms ramps, so they never end.
    void retargetEverything()
    {
        // Even blocks move up and odd blocks move down, so the targets change on every block.
        const auto upward = block % 2 == 0;
        ProcessorHarness::setParameter (processor, "Depth", upward ? 80.0f : 40.0f);
        ProcessorHarness::setParameter (processor, "Time", upward ? 30.0f : 70.0f);
        ProcessorHarness::setParameter (processor, "Input Gain", upward ? 3.0f : -3.0f);
        ProcessorHarness::setParameter (processor, "Low Level", upward ? 2.0f : -2.0f);
        ProcessorHarness::setParameter (processor, "Mid Threshold", upward ? -40.0f : -20.0f);
    }

    // Refers into the static scenarios array, which outlives every Runner.
    const Scenario& scenario;
    VexmoorAudioProcessor processor;
    // Null for the side that runs the processor's own processBlock.
    std::unique_ptr<ReferenceBlockProcessor> reference;
    std::vector<juce::AudioBuffer<float>> input;
    juce::AudioBuffer<float> buffer;
    int64_t block = 0;
};

enum class Sides
{
    both,
    processorOnly,
    referenceOnly
};

void runScenario (const Scenario& scenario, int rounds, Sides sides)
{
    // Both runners are always built, even when only one side is timed.
    Runner production (scenario, false), reference (scenario, true);
    // max keeps at least one block per round when a block is longer than a second.
    const auto blocksPerRound = std::max (1, int (audioSecondsPerRound * sampleRate / scenario.blockSize));

    std::vector<double> productionTimes, referenceTimes, ratios;

    for (int round = 0; round < rounds; ++round)
    {
        // Alternating which goes first evens out what going first costs.
        const auto productionFirst = round % 2 == 0;
        // A side that is not run keeps 0 for that round.
        double p = 0.0, r = 0.0;

        if (productionFirst && sides != Sides::referenceOnly)
            p = production.timeRound (blocksPerRound);

        if (sides != Sides::processorOnly)
            r = reference.timeRound (blocksPerRound);

        if (! productionFirst && sides != Sides::referenceOnly)
            p = production.timeRound (blocksPerRound);

        productionTimes.push_back (p);
        referenceTimes.push_back (r);
        // The median of per-round ratios, not the ratio of medians: p = 10 and r = 20 gives 0.5.
        // When the reference is not run, the ratio is recorded as 0.
        ratios.push_back (r > 0.0 ? p / r : 0.0);
    }

    std::printf ("%-26s %10.1f ns %10.1f ns %8.3f\n", scenario.name, median (productionTimes), median (referenceTimes),
                 median (ratios));
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const TemporaryDataFolder dataFolder;
    // atoi yields 0 for text that is not a number, which is raised to 1. The default of 21 is odd,
    // so the median is a single middle value.
    const auto rounds = argc > 1 ? std::max (1, std::atoi (argv[1])) : 21;
    const juce::String side = argc > 2 ? argv[2] : "";
    // Any other word, or none, times both sides.
    const auto sides = side == "processor" ? Sides::processorOnly : side == "reference" ? Sides::referenceOnly : Sides::both;

    std::printf ("Per channel and sample, median of %d alternating rounds (CPU time of this thread)\n", rounds);
    std::printf ("%-26s %13s %13s %8s\n", "", "processor", "reference", "ratio");

    for (const auto& scenario : scenarios)
        runScenario (scenario, rounds, sides);

    return 0;
}
