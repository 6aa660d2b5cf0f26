/*
 * Unit tests for qfsp_multiband_updown. They cover its construction defaults, the soft-clip curve,
 * the bypass path at zero amount, silence and loud input, the steady gain change on a constant,
 * reset, sample-rate changes, copying, and block processing. Most checks are exact float
 * equalities. For that reason the helpers rebuild expected values with the same operations in the
 * same order: coefficientFor for envelope coefficients and bandSum for the two-crossover split.
 * Tests that compare against a copy or a second processor rely on the processor's whole state
 * living in its value, so copies run in lockstep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/qfsp_multiband_updown.h"
#include "test_helpers.h"

namespace
{
// Builds the expected coefficient as 1 - exp(-2.2 / samples in the time); for example, 3 ms at
// 44.1 samples per ms is 132.3 samples, giving about 0.0165.
float coefficientFor (float ms, float samplesPerMs)
{
    return 1.0f - std::exp (qfsp_test::opaque (-2.2f / ((1.0f * ms) * samplesPerMs)));
}

float musicLike (int i)
{
    // Four sines with peak amplitudes summing to 0.65 put energy in every band without exceeding
    // the knee at unit gain.
    const float t = static_cast<float> (i);
    return 0.3f * std::sin (0.013f * t) + 0.2f * std::sin (0.11f * t) + 0.1f * std::sin (0.7f * t) + 0.05f * std::sin (2.3f * t);
}

// The three bands summed, as the multiband processor splits them.
float bandSum (qfsp_filter_crossover_lr_4& lowCrossover, qfsp_filter_crossover_lr_4& highCrossover, float x, float lowGain = 1.0f,
               float midGain = 1.0f, float highGain = 1.0f)
{
    float rest = 0.0f;
    float high = 0.0f;
    // The low crossover's high output is split again by the high crossover, so the low crossover
    // must run first.
    const float low = lowCrossover.processSplit (x, &rest);
    const float mid = highCrossover.processSplit (rest, &high);
    // Float addition is not associative, so the exact comparison against this sum holds only if
    // this grouping is kept.
    return (high * highGain) + ((mid * midGain) + (low * lowGain));
}
} // namespace

TEST (Multiband, ConstructionSetsTheCrossoversAndBands)
{
    const qfsp_multiband_updown p;
    EXPECT_EQ (p.lowCrossover.lowPass1.frequency, 88.3f);
    EXPECT_EQ (p.lowCrossover.highPass2.frequency, 88.3f);
    EXPECT_EQ (p.highCrossover.lowPass1.frequency, 2500.0f);
    EXPECT_EQ (p.highCrossover.highPass2.frequency, 2500.0f);

    // 10.3 * 0.05 rounds to 0.515000045 in float, and this is the exponent used for the low and
    // high output gain below.
    EXPECT_EQ (10.3f * 0.05f, 0.515000045f);
    const float gIn = std::pow (10.0f, qfsp_test::opaque (0.26f));
    const float gOutLH = std::pow (10.0f, qfsp_test::opaque (0.515000045f));
    EXPECT_EQ (gIn, 1.81970084f);
    for (const qfsp_updown_band_compressor* band : { &p.lowBand, &p.midBand, &p.highBand })
    {
        EXPECT_EQ (band->inputGain, gIn);
        EXPECT_EQ (band->upRatio, 4.0f);
        EXPECT_EQ (band->thresholdDb, -30.0f);
        EXPECT_EQ (band->amount, 1.0f);
    }
    EXPECT_EQ (p.lowBand.outputGain, gOutLH);
    EXPECT_EQ (p.highBand.outputGain, gOutLH);
    EXPECT_EQ (p.midBand.outputGain, 1.92752492f);
    EXPECT_EQ (p.lowBand.downRatio, 66.7f);
    EXPECT_EQ (p.midBand.downRatio, 66.7f);
    EXPECT_EQ (p.highBand.downRatio, 100.0f);

    EXPECT_EQ (p.lowBand.attackMs, 3.0f);
    EXPECT_EQ (p.lowBand.releaseMs, 80.0f);
    EXPECT_EQ (p.midBand.attackMs, 2.0f);
    EXPECT_EQ (p.midBand.releaseMs, 60.0f);
    EXPECT_EQ (p.highBand.attackMs, 1.0f);
    EXPECT_EQ (p.highBand.releaseMs, 40.0f);
    // 44.1000023 is 44100 * 0.001 rounded to float, the samples-per-ms value that the constructed
    // coefficients match.
    EXPECT_EQ (p.lowBand.attackCoef, coefficientFor (3.0f, 44.1000023f));
    EXPECT_EQ (p.lowBand.releaseCoef, coefficientFor (80.0f, 44.1000023f));
    EXPECT_EQ (p.highBand.attackCoef, coefficientFor (1.0f, 44.1000023f));
    EXPECT_EQ (p.highBand.releaseCoef, coefficientFor (40.0f, 44.1000023f));

    EXPECT_EQ (p.inputGain, 1.0f);
    EXPECT_EQ (p.outputGain, 1.0f);
    EXPECT_EQ (p.lowGain, 1.0f);
    EXPECT_EQ (p.midGain, 1.0f);
    EXPECT_EQ (p.highGain, 1.0f);
}

struct ClipCase
{
    float in;
    float out;
    float tolerance;
};

class SoftClip : public ::testing::TestWithParam<ClipCase>
{
};

TEST_P (SoftClip, MapsKnownValues)
{
    const ClipCase c = GetParam();
    // A zero tolerance marks cases the curve must hit exactly.
    if (c.tolerance == 0.0f)
        EXPECT_EQ (qfsp_multiband_updown::softClip (c.in), c.out);
    else
        EXPECT_NEAR (qfsp_multiband_updown::softClip (c.in), c.out, c.tolerance);
}

// Inputs up to the 0.9 knee pass unchanged, 1 maps near 0.9632, 2 is within 2e-6 of 1, and very
// large inputs reach exactly ±1.
INSTANTIATE_TEST_SUITE_P (Values, SoftClip,
                          ::testing::Values (ClipCase { 0.0f, 0.0f, 0.0f }, ClipCase { 0.5f, 0.5f, 0.0f },
                                             ClipCase { 0.9f, 0.9f, 0.0f }, ClipCase { -0.9f, -0.9f, 0.0f },
                                             ClipCase { 1.0f, 0.963212f, 1e-6f }, ClipCase { -1.0f, -0.963212f, 1e-6f },
                                             ClipCase { -2.0f, -0.9999983f, 1e-7f }, ClipCase { 2.0f, 0.9999983f, 1e-7f },
                                             ClipCase { 100.0f, 1.0f, 0.0f }, ClipCase { -1e30f, -1.0f, 0.0f }));

TEST (SoftClipShape, ExponentAtOneIsExactlyMinusOne)
{
    // In float, 1 - 0.9 is 0.100000024, yet 0.9 + k is exactly 1 and the exponent at input 1 is
    // exactly -1, so softClip(1) can be checked bit for bit.
    const float k = 1.0f - 0.9f;
    EXPECT_EQ (k, 0.100000024f);
    EXPECT_EQ (0.9f + k, 1.0f);
    EXPECT_EQ (-(1.0f - 0.9f) / k, -1.0f);
    EXPECT_EQ (qfsp_multiband_updown::softClip (1.0f), 0.9f + k * (1.0f - std::exp (qfsp_test::opaque (-1.0f))));
}

TEST (SoftClipShape, ContinuousAndMonotonicAroundTheKnee)
{
    // Just above the knee the output must still be about 0.9, showing the two pieces join without
    // a step.
    const float above = std::nextafter (0.9f, 1.0f);
    EXPECT_NEAR (qfsp_multiband_updown::softClip (above), 0.9f, 1e-6f);
    EXPECT_NEAR (qfsp_multiband_updown::softClip (-above), -0.9f, 1e-6f);

    float previous = qfsp_multiband_updown::softClip (-3.0f);
    // Over [-3, 3] in steps of 0.001 the curve must never decrease and never exceed 1 in
    // magnitude.
    for (float s = -3.0f; s <= 3.0f; s += 0.001f)
    {
        const float y = qfsp_multiband_updown::softClip (s);
        ASSERT_GE (y, previous) << s;
        ASSERT_LE (std::fabs (y), 1.0f);
        previous = y;
    }
}

TEST (Multiband, ZeroAmountIsTheScaledSumOfTheBands)
{
    qfsp_multiband_updown p;
    p.setSampleRate (48000.0f);
    p.lowBand.amount = 0.0f;
    p.midBand.amount = 0.0f;
    p.highBand.amount = 0.0f;
    p.inputGain = 0.5f;
    p.outputGain = 0.75f;
    p.lowGain = 1.5f;
    p.midGain = 0.5f;
    p.highGain = 2.0f;

    // The crossovers are copied before any sample is processed, so the reference split starts from
    // the same filter state.
    qfsp_filter_crossover_lr_4 lowCrossover = p.lowCrossover;
    qfsp_filter_crossover_lr_4 highCrossover = p.highCrossover;
    for (int i = 0; i < 5000; ++i)
    {
        const float x = musicLike (i);
        // The expected chain is input gain, band split, per-band gains, the sum, then output gain
        // and soft clip.
        const float expected =
            qfsp_multiband_updown::softClip (bandSum (lowCrossover, highCrossover, x * 0.5f, 1.5f, 0.5f, 2.0f) * 0.75f);
        ASSERT_EQ (p.processSample (x), expected) << i;
    }
}

TEST (Multiband, SilenceStaysSilentAndFinite)
{
    qfsp_multiband_updown p;
    for (int i = 0; i < 1000; ++i)
    {
        const float y = p.processSample (0.0f);
        ASSERT_TRUE (std::isfinite (y));
        ASSERT_LT (std::fabs (y), 1e-6f);
    }
    // After 1000 silent samples, the low and high bands show 52.5 dB of gain change.
    EXPECT_NEAR (p.lowBand.gainChangeDb, 52.5f, 1e-4);
    EXPECT_NEAR (p.highBand.gainChangeDb, 52.5f, 1e-4);
}

TEST (Multiband, LoudInputIsBoundedByTheSoftClip)
{
    qfsp_multiband_updown p;
    for (int i = 0; i < 20000; ++i)
        ASSERT_LE (std::fabs (p.processSample (8.0f * musicLike (i))), 1.0f);
}

TEST (Multiband, ConstantInputSettlesInTheLowBandWithDownwardGainChange)
{
    qfsp_multiband_updown p;
    p.setSampleRate (48000.0f);
    // One second of constant 0.1 at 48 kHz lets the envelopes settle.
    for (int i = 0; i < 48000; ++i)
        p.processSample (0.1f);
    // All of the constant lands in the low band, raised by its input gain.
    EXPECT_NEAR (p.lowBand.inputLevel, 0.1 * std::pow (10.0, 0.26), 1e-4);
    // With level 0.1 * 10^0.26 ≈ 0.182, the level is about 15.2 dB above the -30 dB threshold, and
    // 15.2 * (1 - 1/66.7) gives about -15.0 dB.
    const double over = 20.0 * std::log10 (static_cast<double> (p.lowBand.inputLevel)) + 30.0;
    EXPECT_NEAR (p.lowBand.gainChangeDb, -over * (1.0 - 1.0 / 66.7), 1e-3);
}

TEST (Multiband, ResetClearsOnlyTheBandEnvelopes)
{
    qfsp_multiband_updown p;
    for (int i = 0; i < 4000; ++i)
        p.processSample (3.0f * musicLike (i));
    const qfsp_multiband_updown before = p;
    p.reset();

    EXPECT_EQ (p.lowBand.envelope, 0.0f);
    EXPECT_EQ (p.midBand.envelope, 0.0f);
    EXPECT_EQ (p.highBand.envelope, 0.0f);
    EXPECT_EQ (p.lowBand.gainChangeDb, before.lowBand.gainChangeDb);
    EXPECT_EQ (p.midBand.outputLevel, before.midBand.outputLevel);
    EXPECT_EQ (p.lowCrossover.lowPass1.y1, before.lowCrossover.lowPass1.y1);
    EXPECT_EQ (p.highCrossover.highPass2.x1, before.highCrossover.highPass2.x1);
    // A nonzero filter history shows the equality checks above are not passing only because
    // everything is zero.
    EXPECT_NE (p.lowCrossover.lowPass1.y1, 0.0f);

    // The next samples are those of the old processor with only the envelopes zeroed.
    qfsp_multiband_updown reference = before;
    reference.lowBand.envelope = 0.0f;
    reference.midBand.envelope = 0.0f;
    reference.highBand.envelope = 0.0f;
    for (int i = 4000; i < 4500; ++i)
        ASSERT_EQ (p.processSample (musicLike (i)), reference.processSample (musicLike (i)));
}

TEST (Multiband, SampleRateReachesEveryMember)
{
    qfsp_multiband_updown p;
    for (int i = 0; i < 100; ++i)
        p.processSample (musicLike (i));
    p.setSampleRate (96000.0f);

    EXPECT_EQ (p.sampleRate, 96000.0f);
    EXPECT_EQ (p.samplesPerMs, 96000.0f * 0.001f);
    EXPECT_EQ (p.lowCrossover.lowPass1.sampleRate, 96000.0f);
    EXPECT_EQ (p.highCrossover.highPass1.sampleRate, 96000.0f);
    // A sample-rate change clears the filter history but keeps the crossover frequency, and
    // recomputes the band coefficients for 96 samples per ms.
    EXPECT_EQ (p.lowCrossover.lowPass1.y1, 0.0f);
    EXPECT_EQ (p.highCrossover.highPass2.x1, 0.0f);
    EXPECT_EQ (p.lowCrossover.lowPass1.frequency, 88.3f);
    EXPECT_EQ (p.midBand.sampleRate, 96000.0f);
    EXPECT_EQ (p.midBand.attackCoef, coefficientFor (2.0f, 96000.0f * 0.001f));
    EXPECT_EQ (p.highBand.releaseCoef, coefficientFor (40.0f, 96000.0f * 0.001f));
}

TEST (Multiband, CopiesFedTheSameInputStayIdentical)
{
    qfsp_multiband_updown a;
    a.setSampleRate (48000.0f);
    for (int i = 0; i < 3000; ++i)
        a.processSample (2.0f * musicLike (i));

    // Both copy construction and copy assignment must carry the full state, so all three
    // processors agree sample for sample.
    qfsp_multiband_updown b = a;
    qfsp_multiband_updown c;
    c = a;
    for (int i = 3000; i < 13000; ++i)
    {
        const float x = 2.0f * musicLike (i);
        const float ya = a.processSample (x);
        ASSERT_EQ (ya, b.processSample (x)) << i;
        ASSERT_EQ (ya, c.processSample (x)) << i;
    }
    EXPECT_EQ (a.lowBand.envelope, b.lowBand.envelope);
    EXPECT_EQ (a.highBand.gainChangeDb, c.highBand.gainChangeDb);
}

TEST (Multiband, ProcessorsSurviveVectorReallocation)
{
    std::vector<qfsp_multiband_updown> processors (1);
    for (int i = 0; i < 500; ++i)
        processors[0].processSample (musicLike (i));
    const qfsp_multiband_updown reference = processors[0];
    // Growing the vector moves or copies the first processor, which must keep running exactly as
    // an untouched copy would.
    processors.resize (8);
    qfsp_multiband_updown expected = reference;
    for (int i = 500; i < 1000; ++i)
        ASSERT_EQ (processors[0].processSample (musicLike (i)), expected.processSample (musicLike (i)));
}

TEST (Multiband, BlockProcessingMatchesSampleProcessing)
{
    qfsp_multiband_updown a;
    qfsp_multiband_updown b;
    std::vector<float> data (2048);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = musicLike (static_cast<int> (i));
    std::vector<float> expected (data.size());
    for (std::size_t i = 0; i < data.size(); ++i)
        expected[i] = b.processSample (data[i]);
    // The same buffer is passed as input and output, so in-place block processing must equal
    // calling processSample per sample.
    a.processBlock (data.data(), data.data(), static_cast<int> (data.size()));
    EXPECT_EQ (data, expected);
}
