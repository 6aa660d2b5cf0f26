/*
 * Checks qfsp_updown_band_compressor through its public fields and processSample: the defaults,
 * how the attack and release coefficients follow time scale and sample rate, what reset clears,
 * and the settled gain change in dB. The expected gain change is -(level dB + 30) * (1 - 1 /
 * ratio), lifting below the -30 dB threshold and compressing above it. Ratios and the input and
 * output gains are pulled towards 1 by amount as (value - 1) * amount + 1.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/qfsp_updown_band_compressor.h"
#include "test_helpers.h"

namespace
{
// The expected one-pole coefficient for timeScale * ms milliseconds. The band's coefficients are
// compared with it using EXPECT_EQ, so it is computed in float with the same grouping of factors.
float coefficientFor (float ms, float timeScale, float samplesPerMs)
{
    return 1.0f - std::exp (qfsp_test::opaque (-2.2f / ((timeScale * ms) * samplesPerMs)));
}

void runConstant (qfsp_updown_band_compressor& band, float x, int samples)
{
    for (int i = 0; i < samples; ++i)
        band.processSample (x);
}
} // namespace

TEST (BandCompressor, Defaults)
{
    const qfsp_updown_band_compressor band;
    EXPECT_EQ (band.amount, 1.0f);
    EXPECT_EQ (band.downAmount, 1.0f);
    EXPECT_EQ (band.upAmount, 1.0f);
    EXPECT_EQ (band.timeScale, 1.0f);
    EXPECT_EQ (band.attackMs, 5.0f);
    EXPECT_EQ (band.releaseMs, 50.0f);
    EXPECT_EQ (band.downRatio, 66.7f);
    EXPECT_EQ (band.upRatio, 4.0f);
    EXPECT_EQ (band.thresholdDb, -30.0f);
    EXPECT_EQ (band.inputGain, 1.0f);
    EXPECT_EQ (band.outputGain, 1.0f);
    EXPECT_EQ (band.envelope, 0.0f);
    EXPECT_EQ (band.inputLevel, 0.0f);
    EXPECT_EQ (band.gainChangeDb, 0.0f);
    EXPECT_EQ (band.outputLevel, 0.0f);
}

TEST (BandCompressor, TimeConstantsAreValidFromConstruction)
{
    const qfsp_updown_band_compressor band;
    // 44.1000023f is the float product of 44100 and 0.001f, the samples per millisecond the band
    // is expected to start with.
    EXPECT_EQ (band.attackCoef, coefficientFor (5.0f, 1.0f, 44.1000023f));
    EXPECT_EQ (band.releaseCoef, coefficientFor (50.0f, 1.0f, 44.1000023f));
    // A shorter time gives a larger coefficient, so attack follows faster than release.
    EXPECT_GT (band.attackCoef, band.releaseCoef);

    // A fresh band follows its input without a setSampleRate first.
    qfsp_updown_band_compressor fresh;
    fresh.processSample (0.5f);
    EXPECT_GT (fresh.envelope, 0.0f);
}

TEST (BandCompressor, TimeConstantsFollowTimeScaleAndSampleRate)
{
    qfsp_updown_band_compressor band;
    band.setSampleRate (48000.0f);
    EXPECT_EQ (band.samplesPerMs, 48000.0f * 0.001f);
    EXPECT_EQ (band.attackCoef, coefficientFor (5.0f, 1.0f, band.samplesPerMs));

    band.timeScale = 8.0f;
    band.attackMs = 3.0f;
    band.updateTimeConstants();
    EXPECT_EQ (band.attackCoef, coefficientFor (3.0f, 8.0f, band.samplesPerMs));
    EXPECT_EQ (band.releaseCoef, coefficientFor (50.0f, 8.0f, band.samplesPerMs));
}

TEST (BandCompressor, NonPositiveSampleRateLeavesTheTimeConstants)
{
    // For a zero and a negative rate, the test expects the earlier coefficients to remain even
    // after the time scale changes.
    for (const float sr : { 0.0f, -48000.0f })
    {
        qfsp_updown_band_compressor band;
        const float attack = band.attackCoef;
        const float release = band.releaseCoef;
        band.setSampleRate (sr);
        band.timeScale = 2.0f;
        band.updateTimeConstants();
        EXPECT_EQ (band.attackCoef, attack);
        EXPECT_EQ (band.releaseCoef, release);
    }
}

TEST (BandCompressor, ResetClearsOnlyTheEnvelope)
{
    qfsp_updown_band_compressor band;
    runConstant (band, 0.3f, 100);
    const float level = band.inputLevel;
    const float change = band.gainChangeDb;
    band.reset();
    EXPECT_EQ (band.envelope, 0.0f);
    EXPECT_EQ (band.inputLevel, level);
    EXPECT_EQ (band.gainChangeDb, change);
}

struct UpwardCase
{
    float upAmount;
    float upRatio;
    float expectedDb;
};

class BandCompressorSilence : public ::testing::TestWithParam<UpwardCase>
{
};

TEST_P (BandCompressorSilence, LiftsBelowTheThresholdFromTheMinus100DbFloor)
{
    const UpwardCase c = GetParam();
    qfsp_updown_band_compressor band;
    band.upAmount = c.upAmount;
    band.upRatio = c.upRatio;
    for (int i = 0; i < 10; ++i)
    {
        // Silence stays silent while the gain change holds the lift for the 70 dB between the -100
        // dB floor and the threshold.
        EXPECT_EQ (band.processSample (0.0f), 0.0f);
        EXPECT_NEAR (band.gainChangeDb, c.expectedDb, 1e-4);
        EXPECT_TRUE (std::isfinite (band.gainChangeDb));
    }
    EXPECT_EQ (band.outputLevel, 0.0f);

    // A tiny input is lifted by the same amount.
    const float y = band.processSample (1e-7f);
    // For example, a lift of 52.5 dB is a linear gain of about 421.7.
    EXPECT_NEAR (y / 1e-7f, std::pow (10.0f, c.expectedDb * 0.05f), 1e-2);
}

INSTANTIATE_TEST_SUITE_P (Amounts, BandCompressorSilence,
                          ::testing::Values (UpwardCase { 0.5f, 4.0f, 42.0f },   // 70 * (1 - 1/2.5)
                                             UpwardCase { 1.0f, 4.0f, 52.5f },   // 70 * (1 - 1/4)
                                             UpwardCase { 0.0f, 4.0f, 0.0f },    // ratio 1
                                             UpwardCase { 1.0f, 2.0f, 35.0f })); // 70 * (1 - 1/2)

TEST (BandCompressor, ZeroAmountIsUnityWhateverTheSettings)
{
    qfsp_updown_band_compressor band;
    band.amount = 0.0f;
    band.inputGain = 3.0f;
    band.outputGain = 0.25f;
    band.downRatio = 100.0f;
    band.upRatio = 8.0f;
    band.thresholdDb = -50.0f;
    for (int i = 0; i < 2000; ++i)
    {
        const float x = 0.9f * std::sin (0.01f * static_cast<float> (i)) * std::sin (0.0003f * static_cast<float> (i));
        // Exact equality: with amount 0 the band is expected to pass the input unchanged and
        // report no gain change.
        ASSERT_EQ (band.processSample (x), x);
        ASSERT_EQ (band.gainChangeDb, 0.0f);
    }
}

class BandCompressorDownward : public ::testing::TestWithParam<float>
{
};

TEST_P (BandCompressorDownward, GainChangeApproachesOverTimesOneMinusOneOverRatio)
{
    const float x = GetParam();
    qfsp_updown_band_compressor band;
    // 20000 samples let the envelope settle on the constant level before the settled gain is
    // checked.
    runConstant (band, x, 20000);
    // For example, x = 0.5 is about -6.02 dB, which is 23.98 dB over the threshold and gives about
    // -23.62 dB of gain change at the default ratio of 66.7.
    const double over = 20.0 * std::log10 (static_cast<double> (x)) + 30.0;
    const double expected = -over * (1.0 - 1.0 / 66.7);
    EXPECT_NEAR (band.gainChangeDb, expected, 1e-3);
    EXPECT_NEAR (band.envelope, x, 1e-5);
    EXPECT_EQ (band.inputLevel, x);
    EXPECT_NEAR (band.outputLevel / (x * std::pow (10.0, expected / 20.0)), 1.0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P (Levels, BandCompressorDownward, ::testing::Values (0.05f, 0.25f, 0.5f, 1.0f, 2.0f));

TEST (BandCompressor, GainsAndRatiosScaleWithAmount)
{
    qfsp_updown_band_compressor band;
    band.amount = 0.5f;
    band.inputGain = 3.0f;  // effective 2
    band.outputGain = 5.0f; // effective 3
    band.processSample (0.1f);
    EXPECT_EQ (band.inputLevel, 0.1f * 2.0f);
    // Below the threshold the upward ratio is (4 - 1) * 0.5 + 1 = 2.5.
    const double over = 20.0 * std::log10 (static_cast<double> (band.envelope)) + 30.0;
    ASSERT_LT (over, 0.0);
    const double gainDb = -over * (1.0 - 1.0 / 2.5);
    EXPECT_NEAR (band.gainChangeDb, gainDb, 1e-4);
    // The output level is the input level times the gain change times the effective output gain of
    // 3.
    EXPECT_NEAR (band.outputLevel / (0.2 * std::pow (10.0, gainDb / 20.0) * 3.0), 1.0, 1e-5);

    band.downAmount = 0.5f;
    for (int i = 0; i < 5000; ++i)
        band.processSample (0.5f);
    // Above it the downward ratio is (66.7 - 1) * 0.5 * 0.5 + 1.
    const double overDown = 20.0 * std::log10 (static_cast<double> (band.envelope)) + 30.0;
    ASSERT_GT (overDown, 0.0);
    // downAmount scales the downward ratio on top of amount: 65.7 * 0.25 + 1 = 17.425.
    EXPECT_NEAR (band.gainChangeDb, -overDown * (1.0 - 1.0 / (65.7 * 0.25 + 1.0)), 1e-4);
}

TEST (BandCompressor, EnvelopeRisesWithAttackAndFallsWithRelease)
{
    qfsp_updown_band_compressor band;
    band.processSample (1.0f);
    // From an envelope of 0, one sample of 1 moves it by exactly the attack coefficient; falling
    // uses the release coefficient in the same one-pole form.
    EXPECT_EQ (band.envelope, band.attackCoef);
    const float peak = band.envelope;
    band.processSample (0.0f);
    EXPECT_EQ (band.envelope, peak + ((0.0f - peak) * band.releaseCoef));
}

TEST (BandCompressor, NegativeInputsUseTheirMagnitude)
{
    qfsp_updown_band_compressor a;
    qfsp_updown_band_compressor b;
    for (int i = 0; i < 300; ++i)
    {
        const float x = 0.4f * std::sin (0.05f * static_cast<float> (i));
        // Mirrored inputs must give mirrored outputs and equal envelopes, so detection uses the
        // magnitude while the output keeps the input's sign.
        ASSERT_EQ (a.processSample (x), -b.processSample (-x));
        ASSERT_EQ (a.envelope, b.envelope);
    }
}
