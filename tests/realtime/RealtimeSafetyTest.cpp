/*
 * Replaces the global operator new and delete for the whole test binary so that heap allocations
 * can be counted. It then runs a prepared processor through many blocks and expects none of them
 * to allocate. Only allocations on a thread whose thread_local flag is set are counted. The flag
 * is raised only around processBlock and reset, so setup, parameter changes and signal filling
 * fall outside the count.
 */
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Counts heap allocations made on the thread that enables counting.
namespace
{
thread_local bool countingAllocations = false;
std::atomic<int> allocationCount { 0 };

void* allocate (std::size_t size)
{
    if (countingAllocations)
        ++allocationCount;

    // malloc(0) may return null, which would be read as failure and throw, so a zero-size request
    // asks for one byte.
    if (auto* memory = std::malloc (size == 0 ? 1 : size))
        return memory;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

namespace
{
using Set = juce::AudioChannelSet;
using namespace ProcessorHarness;

// Once prepared and past the first history points, a block allocates nothing, whatever
// runs: ramps, the bypass crossfade, ducking, listening, history points and a reset.
TEST (RealtimeSafety, SteadyStateBlocksDoNotAllocate)
{
    const TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;
    // Switching on the Sidechain Ext parameter makes the measured blocks run with the external
    // sidechain, fed by the bursts written to channels 2 and 3.
    setParameter (processor, "Sidechain Ext", 1.0f);
    ASSERT_TRUE (prepare (processor, 48000.0, 512, Set::stereo(), Set::stereo(), Set::stereo()));

    auto buffer = makeBuffer (processor, 512);
    int64_t position = 0;

    const auto runBlock = [&]
    {
        TestSignals::fillMusicLike (buffer, 0, 2, position, 48000.0);
        TestSignals::fillBursts (buffer, 2, 2, position, 48000.0);
        position += 512;

        // The MidiBuffer is built before the flag is raised, so its own construction is not
        // counted.
        juce::MidiBuffer midi;
        countingAllocations = true;
        processor.processBlock (buffer, midi);
        countingAllocations = false;
    };

    // Ten warm-up blocks get past the first history points; their allocations are then cleared
    // from the count.
    for (int block = 0; block < 10; ++block)
        runBlock();

    allocationCount = 0;

    for (int block = 0; block < 200; ++block)
    {
        // At blocks 0, 40, 80, 120 and 160, Depth moves to 0, 40, 80, 20 and 60. Bypass is on at
        // 0, 80 and 160 and off at the others, and listening is on only at 0 and 120.
        if (block % 40 == 0)
        {
            setParameter (processor, "Depth", static_cast<float> (block % 100));
            setParameter (processor, "Bypass", (block / 40) % 2 == 0 ? 1.0f : 0.0f);
            setParameter (processor, "Sidechain Listen", (block / 40) % 3 == 0 ? 1.0f : 0.0f);
        }

        // Resets happen at blocks 25, 75, 125 and 175, and they are counted as well.
        if (block % 50 == 25)
        {
            countingAllocations = true;
            processor.reset();
            countingAllocations = false;
        }

        runBlock();
    }

    EXPECT_EQ (allocationCount.load(), 0);
}
} // namespace
