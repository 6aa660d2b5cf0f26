/*
 * Drives the processor through extreme parameter sets, sample rates, block sizes and channel
 * layouts, and checks that the output never holds NaN, infinity or subnormals and that layouts are
 * accepted or refused as expected. Each case builds a fresh processor and sets its parameters
 * through the harness before preparing it. It then feeds blocks made by the test signal helpers
 * and checks each processed block at once. Two tests call prepareToPlay or setBusesLayout after
 * the harness prepare, so the processor meets states a host can cause without a fresh prepare.
 */
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;
using namespace ProcessorHarness;

// One row of settings, given in the units the parameters take through setParameter, for example
// gains from -60 to 12 in the table.
struct Extreme
{
    const char* name;
    float depth, time, down, up, inGain, outGain, level, threshold;
};

const Extreme extremes[] = {
    { "all lowest", 0, 0, 0, 0, -60, -60, -12, -60 },
    { "all highest", 100, 100, 100, 100, 12, 12, 12, 0 },
    { "hard and fast", 100, 0, 100, 100, 12, 12, 12, -60 },
    { "lift without limit", 100, 100, 0, 100, -60, 12, 12, 0 },
};

// The three band levels all take e.level and the three thresholds all take e.threshold. The
// external sidechain is switched on in every row, so the sidechain channels the test fills are
// enabled.
void apply (VexmoorAudioProcessor& p, const Extreme& e)
{
    setParameter (p, "Depth", e.depth);
    setParameter (p, "Time", e.time);
    setParameter (p, "Down Amount", e.down);
    setParameter (p, "Up Amount", e.up);
    setParameter (p, "Input Gain", e.inGain);
    setParameter (p, "Output Gain", e.outGain);
    for (const auto* id : { "Low Level", "Mid Level", "High Level" })
        setParameter (p, id, e.level);
    for (const auto* id : { "Low Threshold", "Mid Threshold", "High Threshold" })
        setParameter (p, id, e.threshold);
    setParameter (p, "Sidechain Ext", 1.0f);
}

// Finite input gives finite, non-subnormal output at every parameter extreme, sample
// rate and block size, including silence, full-scale square waves and tiny values.
TEST (AudioRobustness, OutputStaysFiniteAtExtremes)
{
    const TemporaryDataFolder dataFolder;
    // The fixed seed of 42 makes the two random block sizes the same on every run.
    juce::Random random (42);

    for (const auto& e : extremes)
        for (const double rate : { 8000.0, 44100.0, 192000.0, 384000.0 })
        {
            SCOPED_TRACE (juce::String (e.name) + " at " + juce::String (rate));
            VexmoorAudioProcessor p;
            apply (p, e);
            // The arguments are the main input, sidechain and output layouts, with 4096 as the
            // largest block any later call uses.
            ASSERT_TRUE (prepare (p, rate, 4096, Set::stereo(), Set::stereo(), Set::stereo()));

            int64_t position = 0;

            // Sizes run from one sample up to the prepared 4096. The two random ones come from
            // nextInt, whose range excludes 4097, so they lie in [1, 4096].
            for (const int size : { 1, 2, 3, 17, 64, 511, 4096, random.nextInt ({ 1, 4097 }), random.nextInt ({ 1, 4097 }) })
            {
                auto buffer = makeBuffer (p, size);
                // Channels 0 and 1 are the main input, filled with a scale argument of 4. Channels
                // 2 and 3 are the stereo sidechain and get bursts.
                TestSignals::fillMusicLike (buffer, 0, 2, position, rate, 4.0f);
                TestSignals::fillBursts (buffer, 2, 2, position, rate);

                // Only blocks whose start lies in an even 997-sample stretch are overwritten, for
                // example starts 0 to 996 but not 997 to 1993. There the left channel switches
                // every 7 samples between 1.0 and the tiny -1e-30.
                if ((position / 997) % 2 == 0)
                    for (int i = 0; i < size; ++i)
                        buffer.setSample (0, i, (i / 7) % 2 == 0 ? 1.0f : -1.0e-30f);

                process (p, buffer);
                ASSERT_TRUE (allNormalOrZero (buffer)) << "block of " << size;
                // Advancing by the block size keeps both test signals continuous from one block to
                // the next.
                position += size;
            }

            // Silence for a while: envelopes fall to the floor and the lift stays finite.
            for (int block = 0; block < 8; ++block)
            {
                auto silent = makeBuffer (p, 4096);
                process (p, silent);
                ASSERT_TRUE (allNormalOrZero (silent));
            }
        }
}

TEST (AudioRobustness, ZeroOrNegativeRateNeverPoisonsTheFilters)
{
    const TemporaryDataFolder dataFolder;

    for (const double rate : { 0.0, -48000.0 })
    {
        SCOPED_TRACE (rate);
        VexmoorAudioProcessor p;
        // The harness first prepares at a valid rate. prepareToPlay then receives 0 or a negative
        // rate, and the next block must still come out finite.
        ASSERT_TRUE (prepare (p, 48000.0, 256));
        p.prepareToPlay (rate, 256);

        auto buffer = makeBuffer (p, 256);
        TestSignals::fillMusicLike (buffer, 0, 2, 0, 48000.0);
        process (p, buffer);
        EXPECT_TRUE (allNormalOrZero (buffer));
    }
}

TEST (AudioRobustness, ChannelsWithoutAPreparedProcessorPassThrough)
{
    const TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor p;
    // Prepared for mono in and mono out with no sidechain, so only channel 0 has been through a
    // prepare.
    ASSERT_TRUE (prepare (p, 48000.0, 256, Set::mono(), Set::disabled(), Set::mono()));

    // The host widens the layout without preparing again.
    juce::AudioProcessor::BusesLayout wider;
    wider.inputBuses.add (Set::stereo());
    wider.inputBuses.add (Set::disabled());
    wider.outputBuses.add (Set::stereo());
    ASSERT_TRUE (p.setBusesLayout (wider));

    auto buffer = makeBuffer (p, 256);
    TestSignals::fillMusicLike (buffer, 0, 2, 0, 48000.0);
    const auto input = buffer;
    process (p, buffer);

    // Channel 1 was added by the wider layout and must come out equal to its input, sample for
    // sample.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ (buffer.getSample (1, i), input.getSample (1, i));
}

TEST (AudioRobustness, MoreThanSixteenMainChannelsAreRefused)
{
    const TemporaryDataFolder dataFolder;
    const VexmoorAudioProcessor p;

    juce::AudioProcessor::BusesLayout layout;
    // Sixteen discrete channels in and out are accepted and seventeen are refused. The sidechain
    // stays disabled in both checks.
    layout.inputBuses.add (Set::discreteChannels (16));
    layout.inputBuses.add (Set::disabled());
    layout.outputBuses.add (Set::discreteChannels (16));
    EXPECT_TRUE (p.checkBusesLayoutSupported (layout));

    layout.inputBuses.set (0, Set::discreteChannels (17));
    layout.outputBuses.set (0, Set::discreteChannels (17));
    EXPECT_FALSE (p.checkBusesLayoutSupported (layout));
}
} // namespace
