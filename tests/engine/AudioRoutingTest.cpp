/*
 * Checks how the processor routes main, sidechain and output channels: mono into stereo, sidechain
 * presence and listening, bypass with ducking, the bypass ramp, the plain band split at zero
 * depth, the ducker's release, and how long a heard sidechain keeps counting. Each buffer holds
 * the main input channels first and the sidechain channels straight after them. That is why every
 * sidechain filler takes the index of the first sidechain channel. The AudioRouting fixture owns a
 * temporary data folder and a run helper that feeds consecutive 480-sample blocks at 48 kHz, so
 * each test only sets parameters, prepares, runs and compares.
 */
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Set = juce::AudioChannelSet;
using namespace ProcessorHarness;

constexpr double sampleRate = 48000.0;
// At 48 kHz a block of 480 samples lasts 10 ms.
constexpr int blockSize = 480;

class AudioRouting : public testing::Test
{
protected:
    // Runs blocks of music on the main input and the given sidechain filler, returning
    // the last block.
    template <typename FillSidechain>
    std::vector<juce::AudioBuffer<float>> run (VexmoorAudioProcessor& p, int numBlocks, FillSidechain&& fillSidechain)
    {
        // Block k starts at sample k * blockSize, so the music and sidechain signals run on across
        // blocks. blocks[k] holds the processed output of block k, which lets a test compare any
        // block with the same block of a reference run.
        std::vector<juce::AudioBuffer<float>> blocks;

        for (int block = 0; block < numBlocks; ++block)
        {
            auto buffer = makeBuffer (p, blockSize);
            TestSignals::fillMusicLike (buffer, 0, p.getMainBusNumInputChannels(), int64_t (block) * blockSize, sampleRate);
            fillSidechain (buffer, p.getMainBusNumInputChannels(), int64_t (block) * blockSize);
            process (p, buffer);
            blocks.push_back (buffer);
        }

        return blocks;
    }

    // Leaves the sidechain channels exactly as makeBuffer created them.
    static void silence (juce::AudioBuffer<float>&, int, int64_t) {}

    // Clears both sidechain channels, then puts one sample of magnitude exactly 1e-6 into each at
    // different positions. The peak therefore sits on the level that the cases expect to count as
    // absent.
    static void atThreshold (juce::AudioBuffer<float>& buffer, int firstSidechain, int64_t)
    {
        buffer.clear (firstSidechain, 0, blockSize);
        buffer.clear (firstSidechain + 1, 0, blockSize);
        buffer.setSample (firstSidechain, 7, 1.0e-6f);
        buffer.setSample (firstSidechain + 1, 9, -1.0e-6f);
    }

    // Only the right sidechain channel gets bursts; the left one is not written here.
    static void loudOnSecondChannelOnly (juce::AudioBuffer<float>& buffer, int firstSidechain, int64_t start)
    {
        TestSignals::fillBursts (buffer, firstSidechain + 1, 1, start, sampleRate);
    }

    TemporaryDataFolder dataFolder;
};

TEST_F (AudioRouting, MonoInputGivesEqualStereoOutputAlsoWhenListening)
{
    // The mono main input must come out as identical left and right channels, both while
    // processing and while listening to the stereo sidechain.
    for (const bool listen : { false, true })
    {
        SCOPED_TRACE (listen ? "listening" : "processing");
        VexmoorAudioProcessor p;
        setParameter (p, "Sidechain Ext", 1.0f);
        setParameter (p, "Sidechain Listen", listen ? 1.0f : 0.0f);
        ASSERT_TRUE (prepare (p, sampleRate, blockSize, Set::mono(), Set::stereo(), Set::stereo()));

        const auto out =
            run (p, 4, [] (auto& b, int first, int64_t start) { TestSignals::fillBursts (b, first, 2, start, sampleRate); });

        for (const auto& block : out)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (block.getSample (1, i), block.getSample (0, i)) << i;
    }
}

TEST_F (AudioRouting, SidechainPresenceDecidesDuckingAndListening)
{
    using Fill = void (*) (juce::AudioBuffer<float>&, int, int64_t);

    struct Case
    {
        const char* name;
        bool external;
        Fill fill;
        bool present;
    };

    // Each case gives the external switch, the sidechain filler and whether the sidechain should
    // count as present.
    const Case cases[] = {
        { "second channel alone counts", true, loudOnSecondChannelOnly, true },
        { "peak of exactly 1e-6 is absent", true, atThreshold, false },
        { "a bus of zeros is absent", true, silence, false },
        { "switched off", false, loudOnSecondChannelOnly, false },
    };

    // A processor with default parameters and an untouched sidechain serves as reference. plain[4]
    // is compared with the fifth block of each case, and plain[5] with the listened block that
    // follows it.
    VexmoorAudioProcessor undisturbed;
    ASSERT_TRUE (prepare (undisturbed, sampleRate, blockSize, Set::stereo(), Set::stereo(), Set::stereo()));
    const auto plain = run (undisturbed, 6, silence);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        VexmoorAudioProcessor p;
        setParameter (p, "Sidechain Ext", c.external ? 1.0f : 0.0f);
        ASSERT_TRUE (prepare (p, sampleRate, blockSize, Set::stereo(), Set::stereo(), Set::stereo()));

        const auto out = run (p, 5, c.fill);
        // The sidechain counts as having ducked when the fifth block's left peak falls below 99%
        // of the reference peak. For example, 0.59 against a reference of 0.6 counts as ducked,
        // and 0.595 does not.
        const auto ducked = out.back().getMagnitude (0, 0, blockSize) < plain[4].getMagnitude (0, 0, blockSize) * 0.99f;
        EXPECT_EQ (ducked, c.present);

        // An absent sidechain must leave the output bit-identical to the undisturbed run.
        if (! c.present)
        {
            for (int i = 0; i < blockSize; ++i)
                ASSERT_EQ (out.back().getSample (0, i), plain[4].getSample (0, i)) << i;
        }

        // Listening is switched on mid-run without a new prepare. The main music carries on from
        // sample 5 * blockSize, so it lines up with plain[5].
        setParameter (p, "Sidechain Listen", 1.0f);
        auto listened = makeBuffer (p, blockSize);
        TestSignals::fillMusicLike (listened, 0, 2, int64_t (5) * blockSize, sampleRate);
        c.fill (listened, 2, 0);
        // Read before processing, since process writes its output into the same buffer.
        const auto sidechainRight = listened.getSample (3, 100);
        process (p, listened);

        if (c.present)
            EXPECT_EQ (listened.getSample (0, 100), 0.5f * (0.0f + sidechainRight));
        else
            EXPECT_EQ (listened.getSample (0, 100), plain[5].getSample (0, 100));
    }
}

TEST_F (AudioRouting, ListeningReplacesEveryMainChannelBySidechain)
{
    struct Case
    {
        const char* name;
        Set sidechain;
    };

    for (const auto& c :
         { Case { "stereo sidechain gives the average", Set::stereo() }, Case { "mono sidechain as it is", Set::mono() } })
    {
        SCOPED_TRACE (c.name);
        VexmoorAudioProcessor p;
        setParameter (p, "Sidechain Ext", 1.0f);
        setParameter (p, "Sidechain Listen", 1.0f);
        ASSERT_TRUE (prepare (p, sampleRate, blockSize, Set::stereo(), c.sidechain, Set::stereo()));

        auto buffer = makeBuffer (p, blockSize);
        TestSignals::fillMusicLike (buffer, 0, 2, 0, sampleRate);
        // The sidechain is another music signal, offset by 777 samples and scaled by 0.9, so it
        // cannot equal the main input by chance.
        TestSignals::fillMusicLike (buffer, 2, c.sidechain.size(), 777, sampleRate, 0.9f);
        const auto input = buffer;
        process (p, buffer);

        for (int i = 0; i < blockSize; ++i)
        {
            const auto expected =
                c.sidechain.size() == 2 ? 0.5f * (input.getSample (2, i) + input.getSample (3, i)) : input.getSample (2, i);
            ASSERT_EQ (buffer.getSample (0, i), expected) << i;
            ASSERT_EQ (buffer.getSample (1, i), expected) << i;
        }
    }
}

TEST_F (AudioRouting, BypassedOutputIsTheDryInputDuckedBySidechain)
{
    VexmoorAudioProcessor p;
    setParameter (p, "Bypass", 1.0f);
    setParameter (p, "Sidechain Ext", 1.0f);
    // Bypass is on, and the mono sidechain is set to a constant 0.9 below.
    ASSERT_TRUE (prepare (p, sampleRate, blockSize, Set::stereo(), Set::mono(), Set::stereo()));

    auto buffer = makeBuffer (p, blockSize);
    TestSignals::fillMusicLike (buffer, 0, 2, 0, sampleRate);
    buffer.clear (2, 0, blockSize);
    for (int i = 0; i < blockSize; ++i)
        buffer.setSample (2, i, 0.9f);
    const auto input = buffer;
    process (p, buffer);

    float lastGain = 1.0f;

    for (int i = 0; i < blockSize; ++i)
    {
        // Skips samples where either input is near zero, since dividing by them would make the
        // ratio meaningless.
        if (std::abs (input.getSample (0, i)) < 1.0e-3f || std::abs (input.getSample (1, i)) < 1.0e-3f)
            continue;

        const auto gainLeft = buffer.getSample (0, i) / input.getSample (0, i);
        const auto gainRight = buffer.getSample (1, i) / input.getSample (1, i);
        // Left and right must carry one common gain within 1e-5, and that gain may never rise
        // above unity beyond rounding.
        ASSERT_NEAR (gainLeft, gainRight, 1.0e-5f) << i;
        ASSERT_LE (gainLeft, 1.0f + 1.0e-6f) << i;
        lastGain = gainLeft;
    }

    // lastGain is the ratio at the last usable sample, by which point the constant sidechain has
    // had the whole block to pull the gain down.
    EXPECT_LT (lastGain, 0.5f) << "a 0.9 sidechain is far above the -30 dB ducker threshold";
}

TEST_F (AudioRouting, BypassRampFallsByOneStepPerSampleAndEndsOnTheProcessedSignal)
{
    constexpr double rate = 44100.0;
    constexpr int length = 2400;

    VexmoorAudioProcessor bypassed, processed;
    setParameter (bypassed, "Bypass", 1.0f);
    ASSERT_TRUE (prepare (bypassed, rate, length));
    ASSERT_TRUE (prepare (processed, rate, length));
    // Bypass is switched off only after the prepare, so the first block ramps from the dry signal
    // to the processed one. The never-bypassed processor supplies the processed target.
    setParameter (bypassed, "Bypass", 0.0f);

    auto ramped = makeBuffer (bypassed, length);
    TestSignals::fillMusicLike (ramped, 0, 2, 0, rate);
    const auto dry = ramped;
    auto reference = dry;
    process (bypassed, ramped);
    process (processed, reference);

    // The dry share R of sample i is 1 - (i + 1) / 2205, computed as the smoother adds its step.
    const float step = -1.0f / 2205.0f;
    float share = 1.0f;

    for (int i = 0; i < length; ++i)
    {
        // Trace: i = 0 gives a share of 1 - 1/2205, about 0.99955, and i = 2203 gives 1/2205,
        // about 0.00045. From i = 2204 the ramp is over and the share is 0.
        share = i < 2204 ? share + step : 0.0f;

        if (i >= 2204)
        {
            // After the ramp, the remaining 196 of the 2400 samples must equal the reference
            // exactly.
            ASSERT_EQ (ramped.getSample (0, i), reference.getSample (0, i)) << i;
        }
        else if (share > 1.0e-4f)
        {
            // The ramped sample is the dry share of the input plus the rest from the processed
            // signal, within 1e-6.
            const auto expected = share * dry.getSample (0, i) + (1.0f - share) * reference.getSample (0, i);
            ASSERT_NEAR (ramped.getSample (0, i), expected, 1.0e-6f) << i;
        }
    }
}

TEST_F (AudioRouting, DepthZeroGivesThePlainBandSplit)
{
    VexmoorAudioProcessor p;
    setParameter (p, "Depth", 0.0f);
    setParameter (p, "Input Gain", 6.0f);
    setParameter (p, "Output Gain", -3.0f);
    setParameter (p, "Low Level", 4.0f);
    setParameter (p, "Mid Level", -2.0f);
    setParameter (p, "High Level", 1.5f);
    ASSERT_TRUE (prepare (p, sampleRate, blockSize, Set::mono(), Set::disabled(), Set::mono()));

    // The reference is the band splitter built directly, with the same gains turned from dB into
    // factors by 10^(dB * 0.05). For example, 6 dB gives 10^0.3, about 1.995. Every band's amount
    // is 0, so no up or down processing is applied.
    qfsp_multiband_updown plain;
    plain.setSampleRate (static_cast<float> (sampleRate));
    plain.inputGain = std::pow (10.0f, 6.0f * 0.05f);
    plain.outputGain = std::pow (10.0f, -3.0f * 0.05f);
    plain.lowGain = std::pow (10.0f, 4.0f * 0.05f);
    plain.midGain = std::pow (10.0f, -2.0f * 0.05f);
    plain.highGain = std::pow (10.0f, 1.5f * 0.05f);
    for (auto* band : { &plain.lowBand, &plain.midBand, &plain.highBand })
        band->amount = 0.0f;

    auto buffer = makeBuffer (p, blockSize);
    // A scale of 1.5 drives the sum above full scale, so the soft clipper is exercised.
    TestSignals::fillMusicLike (buffer, 0, 1, 0, sampleRate, 1.5f);
    const auto input = buffer;
    process (p, buffer);

    // Exact equality holds only if the processor runs this same chain on the same samples in the
    // same order, so both filter states evolve alike.
    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (buffer.getSample (0, i), plain.processSample (input.getSample (0, i))) << i;

    EXPECT_LE (buffer.getMagnitude (0, blockSize), 1.0f) << "the sum is soft-clipped";
}

// Bypassed, a constant input shows the ducker's gain itself. After a 50 ms hit the gain
// comes back along the release through the sidechain's digital silence, whatever the
// block size, instead of jumping to unity at the next block.
TEST_F (AudioRouting, DuckerReleasesThroughTheSilenceAfterAHit)
{
    // At 48 kHz, 2400 samples are 50 ms and 7200 samples are 150 ms. The test relies on the bursts
    // being silent between the end of the first hit and the start of the next.
    constexpr float level = 0.5f;
    constexpr int hitEnd = 2400;
    constexpr int nextHit = 7200;

    for (const int size : { 512, 64 })
    {
        SCOPED_TRACE (testing::Message() << "blocks of " << size);
        VexmoorAudioProcessor p;
        setParameter (p, "Bypass", 1.0f);
        setParameter (p, "Sidechain Ext", 1.0f);
        ASSERT_TRUE (prepare (p, sampleRate, size, Set::stereo(), Set::mono(), Set::stereo()));

        std::vector<float> gain;

        // The last block may run past nextHit; with 512-sample blocks the loop stops at 7680, so
        // gain holds more entries than the checks read.
        for (int start = 0; start < nextHit; start += size)
        {
            auto buffer = makeBuffer (p, size);

            for (int i = 0; i < size; ++i)
                buffer.setSample (0, i, level);

            TestSignals::fillBursts (buffer, 2, 1, start, sampleRate);
            process (p, buffer);

            for (int i = 0; i < size; ++i)
                gain.push_back (buffer.getSample (0, i) / level);
        }

        EXPECT_LT (gain[hitEnd - 1], 0.15f) << "ducked by about 20 dB during the hit";

        for (int i = hitEnd; i < nextHit; ++i)
        {
            // After the hit the gain may never fall, and it may rise by less than 1e-3 per sample,
            // so it cannot jump at a block boundary.
            ASSERT_GE (gain[size_t (i)], gain[size_t (i - 1)]) << i;
            ASSERT_LT (gain[size_t (i)] - gain[size_t (i - 1)], 1.0e-3f) << i;
        }

        // 1000 samples at 48 kHz is about 20.8 ms.
        EXPECT_LT (gain[hitEnd + 1000], 0.2f) << "a release of about 110 ms is still far from unity after 21 ms";
        // By the end of the gap the gain must be more than double its value at the end of the hit.
        EXPECT_GT (gain[nextHit - 1], 2.0f * gain[hitEnd - 1]) << "released before the next hit";
    }
}

// Once heard, the bus counts in its silent blocks too (shown by listening, which then plays
// the silence) until "Sidechain Ext" is switched off, a reset or a prepare.
TEST_F (AudioRouting, HeardSidechainCountsWhenSilentUntilForgotten)
{
    using Step = void (*) (VexmoorAudioProcessor&);

    struct Case
    {
        const char* name;
        Step between;
        bool counts;
    };

    // Each case gives the step run between the heard block and the checked block, and whether the
    // silent or near-silent sidechain should still count afterwards.
    const Case cases[] = {
        { "silent blocks after a hit", [] (VexmoorAudioProcessor&) {}, true },
        { "switched off and on between two blocks",
          [] (VexmoorAudioProcessor& p)
          {
              // Only the parameter is toggled and no block is processed in between, yet the bus
              // must be forgotten.
              setParameter (p, "Sidechain Ext", 0.0f);
              setParameter (p, "Sidechain Ext", 1.0f);
          },
          false },
        { "switched off for a block",
          [] (VexmoorAudioProcessor& p)
          {
              setParameter (p, "Sidechain Ext", 0.0f);
              auto buffer = makeBuffer (p, blockSize);
              process (p, buffer);
              setParameter (p, "Sidechain Ext", 1.0f);
          },
          false },
        { "reset", [] (VexmoorAudioProcessor& p) { p.reset(); }, false },
        { "prepared again", [] (VexmoorAudioProcessor& p) { p.prepareToPlay (sampleRate, blockSize); }, false },
    };

    for (const auto& c : cases)
    {
        // Both a sidechain left untouched and one whose peak is exactly 1e-6 must behave the same
        // way.
        for (const auto fill : { &silence, &atThreshold })
        {
            SCOPED_TRACE (testing::Message() << c.name << (fill == &silence ? ", then silence" : ", then a peak of 1e-6"));
            VexmoorAudioProcessor p;
            setParameter (p, "Sidechain Ext", 1.0f);
            setParameter (p, "Sidechain Listen", 1.0f);
            ASSERT_TRUE (prepare (p, sampleRate, blockSize, Set::stereo(), Set::stereo(), Set::stereo()));

            // One block of loud stereo bursts makes the sidechain heard.
            run (p, 1, [] (auto& b, int first, int64_t start) { TestSignals::fillBursts (b, first, 2, start, sampleRate); });
            c.between (p);

            auto buffer = makeBuffer (p, blockSize);
            TestSignals::fillMusicLike (buffer, 0, 2, 0, sampleRate);
            fill (buffer, 2, 0);
            const auto input = buffer;
            process (p, buffer);

            if (c.counts)
            {
                // Still counting means listening plays the near-silent sidechain average instead
                // of the main music.
                for (int i = 0; i < blockSize; ++i)
                    ASSERT_EQ (buffer.getSample (0, i), 0.5f * (input.getSample (2, i) + input.getSample (3, i))) << i;
            }
            else
            {
                // A peak above 0.1 shows that the main music is playing, so the sidechain no
                // longer counts.
                EXPECT_GT (buffer.getMagnitude (0, 0, blockSize), 0.1f) << "the main signal plays";
            }
        }
    }
}
} // namespace
