/*
 * Checks that qfsp_multiband_updown_pair gives bit-identical outputs, band meters and stored state
 * to running each qfsp_multiband_updown by itself, with one channel or two. Each block follows a
 * fixed order: parameters are written on the processors, Settings is read from paired[0], and load
 * hands the processors to the pair. The pair then processes the block, raiseLevelMeters reads the
 * meters, and store writes the state back. The singles are advanced alongside and serve as the
 * expected values, sample by sample and block by block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

#include "dsp/qfsp_multiband_updown_pair.h"

namespace
{
// Compares the stored bytes, so this is stricter than ==: +0 and -0 differ, and a NaN can match
// only an identical NaN.
bool sameBits (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; }

// Every field a block leaves behind in one band.
void expectSameBand (const qfsp_updown_band_compressor& a, const qfsp_updown_band_compressor& b)
{
    EXPECT_TRUE (sameBits (a.envelope, b.envelope));
    EXPECT_TRUE (sameBits (a.inputLevel, b.inputLevel));
    EXPECT_TRUE (sameBits (a.gainChangeDb, b.gainChangeDb));
    EXPECT_TRUE (sameBits (a.outputLevel, b.outputLevel));
}

void expectSameSection (const qfsp_filter_rbj& a, const qfsp_filter_rbj& b)
{
    // The denormal offset is compared along with the filter history, so a pair that drifts its
    // offset phase fails even when the outputs agree.
    for (const auto field : { &qfsp_filter_rbj::x1, &qfsp_filter_rbj::x2, &qfsp_filter_rbj::y1, &qfsp_filter_rbj::y2,
                              &qfsp_filter_rbj::denormalOffset })
        EXPECT_TRUE (sameBits (a.*field, b.*field));
}

void expectSameState (const qfsp_multiband_updown& a, const qfsp_multiband_updown& b)
{
    for (const auto crossover : { &qfsp_multiband_updown::lowCrossover, &qfsp_multiband_updown::highCrossover })
    {
        expectSameSection ((a.*crossover).lowPass1, (b.*crossover).lowPass1);
        expectSameSection ((a.*crossover).lowPass2, (b.*crossover).lowPass2);
        expectSameSection ((a.*crossover).highPass1, (b.*crossover).highPass1);
        expectSameSection ((a.*crossover).highPass2, (b.*crossover).highPass2);
    }

    expectSameBand (a.lowBand, b.lowBand);
    expectSameBand (a.midBand, b.midBand);
    expectSameBand (a.highBand, b.highBand);
}

// Parameters as the plug-in moves them, on the processor that carries them.
void setParameters (qfsp_multiband_updown& p, float amount, float timeScale, float threshold, float gain)
{
    // downAmount and upAmount stay fixed at 0.7 and 0.4, so only amount, timeScale and threshold
    // move per block; updateTimeConstants is called once per band after the fields are written.
    for (auto* band : { &p.lowBand, &p.midBand, &p.highBand })
    {
        band->amount = amount;
        band->downAmount = 0.7f;
        band->upAmount = 0.4f;
        band->timeScale = timeScale;
        band->thresholdDb = threshold;
        band->updateTimeConstants();
    }

    p.inputGain = gain;
    // Output gain is the reciprocal of input gain, so gain 0.25 gives 4 and gain 2 gives 0.5.
    p.outputGain = 1.0f / gain;
    p.lowGain = 0.5f;
    p.midGain = 1.5f;
    p.highGain = gain;
}

struct PairCase
{
    const char* name;
    bool withSecond;
};

class MultibandPair : public testing::TestWithParam<PairCase>
{
};

// Blocks of varying length with the parameters moving between them: outputs, meters and
// the state handed back equal each processor run on its own, bit for bit.
TEST_P (MultibandPair, EqualsEachProcessorOnItsOwn)
{
    const auto withSecond = GetParam().withSecond;
    // The single processors run alone and give the expected values; the paired processors only
    // hold state between blocks.
    qfsp_multiband_updown single[2], paired[2];

    for (auto* p : { &single[0], &single[1], &paired[0], &paired[1] })
        p->setSampleRate (48000.0f);

    // The second channel starts with the offsets' other phase, as after a layout change.
    single[1].processSample (0.0f);
    paired[1].processSample (0.0f);

    std::mt19937 random (3);
    std::normal_distribution<float> noise (0.0f, 0.4f);
    qfsp_multiband_updown_pair pair;
    qfsp_multiband_updown_pair::Settings settings;
    const int numChannels = withSecond ? 2 : 1;

    for (int block = 0; block < 40; ++block)
    {
        // Over 40 blocks, amount is 1 on every third block, threshold steps down in 9 dB from -20
        // (block 7 gives 7 % 5 = 2, so -38 dB), and gain is 2 on multiples of 4 and 0.25
        // otherwise.
        const float amount = block % 3 == 0 ? 1.0f : 0.5f;
        const float threshold = -20.0f - float (block % 5) * 9.0f;
        const float gain = block % 4 == 0 ? 2.0f : 0.25f;

        // paired[1] gets no parameters, so the second channel must follow the Settings taken from
        // paired[0], matching single[1], which received the same values.
        for (auto* p : { &single[0], &single[1], &paired[0] })
            setParameters (*p, amount, 0.1f + 0.2f * float (block % 7), threshold, gain);

        // Settings is taken after the parameters change and before load, so each block runs with
        // that block's values.
        settings.setFrom (paired[0]);
        pair.load (paired[0], withSecond ? &paired[1] : nullptr);
        // The meter arrays start at zero each block, so the maxima cover only this block.
        std::array<float, 3> gainChanges {}, inputLevels {}, outputLevels {};
        std::array<float, 3> expectedChanges {}, expectedInputs {}, expectedOutputs {};

        // Block lengths vary from 1 to 300 samples: block 0 has 1 sample, and block 9 has 1 + 333
        // % 300 = 34.
        for (int i = 0; i < 1 + (block * 37) % 300; ++i)
        {
            // Bursts, decays to silence and steady stretches.
            const float level = (block / 4) % 3 == 2 ? 0.0f : 1.0f;
            float x[2] = { level * noise (random), level * noise (random) };
            // With one channel, x[1] is expected to come back untouched.
            float expected[2] = { single[0].processSample (x[0]), withSecond ? single[1].processSample (x[1]) : x[1] };

            pair.processSample (x[0], x[1], settings, gainChanges);

            for (int c = 0; c < 2; ++c)
                ASSERT_TRUE (sameBits (x[c], expected[c])) << "block " << block << ", sample " << i << ", channel " << c;

            // Expected meters are the maxima over samples and active channels; the gain change
            // keeps the signed value of largest magnitude, and the strict > keeps the earlier
            // value on a tie.
            for (int c = 0; c < numChannels; ++c)
            {
                const qfsp_updown_band_compressor* bands[] = { &single[c].lowBand, &single[c].midBand, &single[c].highBand };

                for (size_t b = 0; b < 3; ++b)
                {
                    expectedInputs[b] = std::max (expectedInputs[b], bands[b]->inputLevel);
                    expectedOutputs[b] = std::max (expectedOutputs[b], bands[b]->outputLevel);

                    if (std::fabs (bands[b]->gainChangeDb) > std::fabs (expectedChanges[b]))
                        expectedChanges[b] = bands[b]->gainChangeDb;
                }
            }
        }

        pair.raiseLevelMeters (inputLevels, outputLevels);
        // State is stored back before the comparison, so any field the pair leaves unwritten shows
        // up as a mismatch.
        pair.store (paired[0], withSecond ? &paired[1] : nullptr);

        for (size_t b = 0; b < 3; ++b)
        {
            EXPECT_TRUE (sameBits (inputLevels[b], expectedInputs[b]));
            EXPECT_TRUE (sameBits (outputLevels[b], expectedOutputs[b]));
            EXPECT_TRUE (sameBits (gainChanges[b], expectedChanges[b]));
        }

        for (int c = 0; c < numChannels; ++c)
            expectSameState (paired[c], single[c]);
    }
}

// The lambda turns each PairCase name into the test-name suffix.
INSTANTIATE_TEST_SUITE_P (Channels, MultibandPair,
                          testing::Values (PairCase { "TwoChannels", true }, PairCase { "OneChannel", false }),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
