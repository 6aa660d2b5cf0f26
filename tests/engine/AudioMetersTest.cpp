/*
 * Tests the meters VexmoorAudioProcessor publishes for three bands: input level, gain change in dB
 * and output level. It also tests the input and output level histories of 300 points. The
 * ProcessorHarness helpers prepare, makeBuffer and process drive the processor, and copyOf takes a
 * history under its lock. The cases cover an empty block zeroing the band meters, one peak point
 * per interval, a second prepare keeping histories while clearing filter state, and the sign of
 * the gain change.
 */
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace ProcessorHarness;

class AudioMeters : public testing::Test
{
protected:
    // The histories carry their own CriticalSection, so the copy is taken while holding it rather
    // than read while the processor may change them.
    juce::Array<float> copyOf (const juce::Array<float, juce::CriticalSection, 300>& history)
    {
        const juce::ScopedLock lock (history.getLock());
        juce::Array<float> copy;
        copy.addArray (history);
        return copy;
    }

    TemporaryDataFolder dataFolder;
    // Member order builds the data folder before the processor and destroys it after.
    VexmoorAudioProcessor processor;
};

TEST_F (AudioMeters, AnEmptyBlockStoresZeroMeters)
{
    ASSERT_TRUE (prepare (processor, 48000.0, 256));

    auto buffer = makeBuffer (processor, 256);
    // A first block with signal makes the meters nonzero, so the zeros checked below come from the
    // empty block and not from a fresh processor.
    TestSignals::fillMusicLike (buffer, 0, 2, 0, 48000.0);
    process (processor, buffer);
    ASSERT_GT (processor.bandInputLevel[0].load(), 0.0f);
    ASSERT_NE (processor.bandGainChangeDb[1].load(), 0.0f);

    // A zero-length block must set every band meter to zero rather than keep the last block's
    // values.
    auto empty = makeBuffer (processor, 0);
    process (processor, empty);

    for (size_t b = 0; b < 3; ++b)
    {
        EXPECT_EQ (processor.bandInputLevel[b].load(), 0.0f);
        EXPECT_EQ (processor.bandGainChangeDb[b].load(), 0.0f);
        EXPECT_EQ (processor.bandOutputLevel[b].load(), 0.0f);
    }
}

TEST_F (AudioMeters, HistoriesGainOnePeakPointPerIntervalAndKeepThreeHundred)
{
    struct Case
    {
        double sampleRate;
        int samplesPerPoint;
    };

    for (const auto& c : { Case { 48000.0, 800 }, Case { 44100.0, 735 }, Case { 100.0, 1 } })
    {
        SCOPED_TRACE (c.sampleRate);
        VexmoorAudioProcessor p;
        ASSERT_TRUE (prepare (p, c.sampleRate, 512));
        // The histories are full length straight after prepare, so new points push the oldest out.
        ASSERT_EQ (copyOf (p.inputLevelHistory).size(), 300);
        ASSERT_EQ (copyOf (p.outputLevelHistory).size(), 300);

        // Three intervals, each with its own input peak.
        auto buffer = makeBuffer (p, c.samplesPerPoint * 3);
        // Each interval gets a different peak, so a point landing in the wrong slot shows up.
        const float peaks[] = { 0.25f, 0.5f, 0.125f };
        for (int point = 0; point < 3; ++point)
            buffer.setSample (1, point * c.samplesPerPoint + c.samplesPerPoint / 2, -peaks[point]);
        process (p, buffer);

        const auto inputs = copyOf (p.inputLevelHistory);
        ASSERT_EQ (inputs.size(), 300);
        ASSERT_EQ (copyOf (p.outputLevelHistory).size(), 300);
        // The three new points are the last three, oldest first. The point before them still holds
        // the zero the history started with.
        EXPECT_EQ (inputs[297], peaks[0]);
        EXPECT_EQ (inputs[298], peaks[1]);
        EXPECT_EQ (inputs[299], peaks[2]);
        EXPECT_EQ (inputs[296], 0.0f);
    }
}

TEST_F (AudioMeters, SecondPrepareKeepsHistoriesAndClearsFilterState)
{
    ASSERT_TRUE (prepare (processor, 48000.0, 4000));
    auto noisy = makeBuffer (processor, 4000);
    TestSignals::fillMusicLike (noisy, 0, 2, 0, 48000.0);
    process (processor, noisy);
    const auto historyBefore = copyOf (processor.inputLevelHistory);

    ASSERT_TRUE (prepare (processor, 96000.0, 512));
    // Changing rate and block size leaves the history as it was.
    EXPECT_EQ (copyOf (processor.inputLevelHistory), historyBefore);

    const TemporaryDataFolder freshFolder;
    VexmoorAudioProcessor fresh;
    ASSERT_TRUE (prepare (fresh, 96000.0, 512));

    auto a = makeBuffer (processor, 512);
    TestSignals::fillMusicLike (a, 0, 2, 0, 96000.0);
    // Both processors get identical samples, so equal outputs mean the second prepare left no
    // filter state from the noisy block.
    auto b = a;
    process (processor, a);
    process (fresh, b);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (a.getSample (channel, i), b.getSample (channel, i)) << channel << ":" << i;
}

TEST_F (AudioMeters, GainChangeMeterKeepsTheSignOfTheLargestChange)
{
    ASSERT_TRUE (prepare (processor, 48000.0, 512));

    // Once its envelope has risen, loud material is pressed down; silence is lifted up.
    for (int block = 0; block < 8; ++block)
    {
        auto loud = makeBuffer (processor, 512);
        // Each block's start is block times 512, so the eight blocks form one continuous signal
        // for the envelope to follow.
        TestSignals::fillMusicLike (loud, 0, 2, block * 512, 48000.0, 1.0f);
        process (processor, loud);
    }

    // The mid band's change is negative once loud material is pressed down.
    EXPECT_LT (processor.bandGainChangeDb[1].load(), 0.0f);

    VexmoorAudioProcessor quiet;
    ASSERT_TRUE (prepare (quiet, 48000.0, 512));
    auto silent = makeBuffer (quiet, 512);
    process (quiet, silent);

    for (size_t b = 0; b < 3; ++b)
    {
        // Silence is only lifted, so every band's change is positive while its input stays
        // essentially zero.
        EXPECT_GT (quiet.bandGainChangeDb[b].load(), 0.0f);
        EXPECT_LT (quiet.bandInputLevel[b].load(), 1.0e-9f) << "only the filters' anti-denormal offset";
    }
}
} // namespace
