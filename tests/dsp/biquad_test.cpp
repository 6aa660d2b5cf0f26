/*
 * Tests the biquad behaviour shared by the low-pass and high-pass filters. It covers defaults, the
 * alpha and coefficient formulas, and passband and corner gains over several settings. It also
 * covers the alternating denormal offset, the exact step order, and how setters, bypass and copies
 * treat coefficients and history. Several tests plant 42 in a coefficient to see whether a setter
 * recomputed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "dsp/qfsp_filter_rbj_high_pass.h"
#include "dsp/qfsp_filter_rbj_low_pass.h"
#include "test_helpers.h"

namespace
{
// Returns the complex response at w radians per sample, evaluated in double with a0 = 1; callers
// take std::abs.
std::complex<double> response (const qfsp_filter_rbj& f, double w)
{
    const std::complex<double> z1 = std::polar (1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return (static_cast<double> (f.b0) + static_cast<double> (f.b1) * z1 + static_cast<double> (f.b2) * z2) /
           (1.0 + static_cast<double> (f.a1) * z1 + static_cast<double> (f.a2) * z2);
}

void expectSameCoefficients (const qfsp_filter_rbj& a, const qfsp_filter_rbj& b)
{
    EXPECT_EQ (a.a1, b.a1);
    EXPECT_EQ (a.a2, b.a2);
    EXPECT_EQ (a.b0, b.b0);
    EXPECT_EQ (a.b1, b.b1);
    EXPECT_EQ (a.b2, b.b2);
}
} // namespace

// w0 = 2*pi*1000/44100, about 0.142476, and the offset starts positive.
TEST (Biquad, ConstructedLowPassHasTheDefaultSettings)
{
    const qfsp_filter_rbj_low_pass lp;
    EXPECT_EQ (lp.frequency, 1000.0f);
    EXPECT_EQ (lp.q, 0.707f);
    EXPECT_EQ (lp.sampleRate, 44100.0f);
    EXPECT_EQ (lp.w0, 0.142475858f);
    EXPECT_EQ (lp.cosW0, std::cos (qfsp_test::opaque (0.142475858f)));
    EXPECT_EQ (lp.sinW0, std::sin (qfsp_test::opaque (0.142475858f)));
    EXPECT_EQ (lp.denormalOffset, 1e-12f);
    EXPECT_EQ (lp.gainDb, 0.0f);
}

TEST (Biquad, AlphaUsesTheHyperbolicSineOfOneOverTwoQ)
{
    const qfsp_filter_rbj_low_pass lp;
    EXPECT_EQ (lp.alpha, lp.sinW0 * std::sinh (1.0f / (lp.q + lp.q)));
    EXPECT_NEAR (lp.alpha / lp.sinW0, 0.76766, 1e-5);
}

// Every term is divided by a0 = 1 + alpha. Only b0 == b2 is checked exactly; the rest is checked
// within 1e-7 because the test recomputes in double.
TEST (Biquad, LowPassCoefficientsFollowTheCookbookWithThatAlpha)
{
    const qfsp_filter_rbj_low_pass lp;
    const double c = lp.cosW0;
    const double n = 1.0 / (1.0 + lp.alpha);
    EXPECT_NEAR (lp.a1, -2.0 * c * n, 1e-7);
    EXPECT_NEAR (lp.a2, (1.0 - lp.alpha) * n, 1e-7);
    EXPECT_NEAR (lp.b1, (1.0 - c) * n, 1e-7);
    EXPECT_NEAR (lp.b0, (1.0 - c) * 0.5 * n, 1e-7);
    EXPECT_EQ (lp.b0, lp.b2);
}

// Uses the same denominator as the low-pass; the numerator uses 1 + cos(w0), with b1 negated.
TEST (Biquad, HighPassCoefficientsFollowTheCookbookWithThatAlpha)
{
    const qfsp_filter_rbj_high_pass hp;
    const double c = hp.cosW0;
    const double n = 1.0 / (1.0 + hp.alpha);
    EXPECT_NEAR (hp.a1, -2.0 * c * n, 1e-7);
    EXPECT_NEAR (hp.a2, (1.0 - hp.alpha) * n, 1e-7);
    EXPECT_NEAR (hp.b1, (-1.0 - c) * n, 1e-7);
    EXPECT_NEAR (hp.b0, (1.0 + c) * 0.5 * n, 1e-7);
    EXPECT_EQ (hp.b0, hp.b2);
}

struct ResponseCase
{
    float frequency;
    float q;
    float sampleRate;
};

class BiquadResponse : public ::testing::TestWithParam<ResponseCase>
{
};

TEST_P (BiquadResponse, PassbandsAreUnityAndTheCornerGainIsOneOverTwoSinh)
{
    const ResponseCase c = GetParam();
    qfsp_filter_rbj_low_pass lp;
    qfsp_filter_rbj_high_pass hp;
    lp.setSampleRate (c.sampleRate);
    hp.setSampleRate (c.sampleRate);
    lp.setFrequency (c.frequency);
    hp.setFrequency (c.frequency);
    lp.setQ (c.q);
    hp.setQ (c.q);

    // Rounding the coefficients to single precision moves the passband a
    // little, most at low frequencies.
    EXPECT_NEAR (std::abs (response (lp, 0.0)), 1.0, 5e-4);
    EXPECT_NEAR (std::abs (response (hp, 3.141592653589793)), 1.0, 5e-4);
    EXPECT_NEAR (std::abs (response (lp, 3.141592653589793)), 0.0, 1e-5);
    EXPECT_NEAR (std::abs (response (hp, 0.0)), 0.0, 1e-5);

    // Corner gain is 1/(2 sinh(1/(2Q))): Q 0.707 gives about 0.651, Q 2 about 1.98 and Q 0.5 about
    // 0.426.
    const double cornerGain = 1.0 / (2.0 * std::sinh (1.0 / (2.0 * c.q)));
    EXPECT_NEAR (std::abs (response (lp, lp.w0)), cornerGain, 2e-4);
    EXPECT_NEAR (std::abs (response (hp, hp.w0)), cornerGain, 2e-4);
}

INSTANTIATE_TEST_SUITE_P (Settings, BiquadResponse,
                          ::testing::Values (ResponseCase { 1000.0f, 0.707f, 44100.0f }, ResponseCase { 88.3f, 0.707f, 48000.0f },
                                             ResponseCase { 2500.0f, 0.707f, 48000.0f }, ResponseCase { 5000.0f, 2.0f, 96000.0f },
                                             ResponseCase { 300.0f, 0.5f, 44100.0f }));

// After the first 0, the offset added into y2 keeps the recursion from reaching zero: outputs stay
// nonzero, below 1e-10 and never subnormal for 200000 samples.
TEST (Biquad, SilenceGivesZeroThenTinyAlternatingValuesButNeverDenormals)
{
    qfsp_filter_rbj_low_pass lp;
    EXPECT_EQ (lp.processSample (0.0f), 0.0f);
    for (int i = 1; i < 200000; ++i)
    {
        const float y = lp.processSample (0.0f);
        ASSERT_NE (y, 0.0f) << "sample " << i;
        ASSERT_NE (std::fpclassify (y), FP_SUBNORMAL) << "sample " << i;
        ASSERT_LT (std::fabs (y), 1e-10f) << "sample " << i;
        ASSERT_NE (std::fpclassify (lp.y2), FP_SUBNORMAL);
    }
}

// Runs ten seconds of decay after an impulse through an 88.3 Hz high-pass at 48 kHz.
TEST (Biquad, DecayAfterSoundStaysOutOfDenormalRange)
{
    qfsp_filter_rbj_high_pass hp;
    hp.setSampleRate (48000.0f);
    hp.setFrequency (88.3f);
    hp.processSample (1.0f);
    for (int i = 0; i < 480000; ++i)
        ASSERT_NE (std::fpclassify (hp.processSample (0.0f)), FP_SUBNORMAL) << "sample " << i;
}

// The offset starts at +1e-12 and flips sign on every sample, so after three samples it is
// negative. reset clears the history but keeps that sign.
TEST (Biquad, OffsetAlternatesFromConstructionAndResetKeepsItsSign)
{
    qfsp_filter_rbj_low_pass lp;
    lp.processSample (0.0f);
    EXPECT_EQ (lp.y2, 1e-12f);
    EXPECT_EQ (lp.denormalOffset, -1e-12f);
    lp.processSample (0.0f);
    EXPECT_EQ (lp.denormalOffset, 1e-12f);
    lp.processSample (0.0f);
    lp.reset();
    EXPECT_EQ (lp.denormalOffset, -1e-12f);
    EXPECT_EQ (lp.x1, 0.0f);
    EXPECT_EQ (lp.x2, 0.0f);
    EXPECT_EQ (lp.y1, 0.0f);
    EXPECT_EQ (lp.y2, 0.0f);
}

// The expected value follows the filter's sum order b1*x1 + b0*x + b2*x2 - a1*y1 - a2*y2, and
// exact equality fails if that order changes; y2 receives the old y1 plus the offset.
TEST (Biquad, StepEvaluatesInTheFixedOrder)
{
    qfsp_filter_rbj_low_pass lp;
    lp.x1 = 0.3f;
    lp.x2 = -0.7f;
    lp.y1 = 0.11f;
    lp.y2 = 0.05f;
    const float x = 0.9f;
    const float expected = ((((lp.b1 * 0.3f) + (lp.b0 * x)) + (lp.b2 * -0.7f)) - (lp.a1 * 0.11f)) - (lp.a2 * 0.05f);
    EXPECT_EQ (lp.processSample (x), expected);
    EXPECT_EQ (lp.x2, 0.3f);
    EXPECT_EQ (lp.x1, x);
    EXPECT_EQ (lp.y2, 0.11f + 1e-12f);
    EXPECT_EQ (lp.y1, expected);
}

// processSampleRaw returns the same output but adds no offset to y2 and does not flip it, so the
// offset stays +1e-12.
TEST (Biquad, RawStepAddsNoOffsetAndKeepsItsSign)
{
    qfsp_filter_rbj_low_pass raw;
    qfsp_filter_rbj_low_pass regular;
    raw.y1 = 0.25f;
    regular.y1 = 0.25f;
    EXPECT_EQ (raw.processSampleRaw (0.5f), regular.processSample (0.5f));
    EXPECT_EQ (raw.y2, 0.25f);
    EXPECT_EQ (raw.denormalOffset, 1e-12f);
    EXPECT_EQ (raw.processSampleRaw (0.0f), raw.y1);
}

// Passing the values already held returns before any recompute, so the planted b0 and the history
// survive.
TEST (Biquad, SettingTheSameFrequencyOrQTouchesNothing)
{
    qfsp_filter_rbj_low_pass lp;
    lp.processSample (1.0f);
    lp.processSample (0.5f);
    lp.b0 = 42.0f; // a recompute would overwrite this
    const qfsp_filter_rbj_low_pass before = lp;

    lp.setFrequency (1000.0f);
    lp.setQ (0.707f);

    EXPECT_EQ (lp.b0, 42.0f);
    EXPECT_EQ (lp.w0, before.w0);
    EXPECT_EQ (lp.x1, before.x1);
    EXPECT_EQ (lp.x2, before.x2);
    EXPECT_EQ (lp.y1, before.y1);
    EXPECT_EQ (lp.y2, before.y2);
}

// The 5e-13 Hz step is below the 1e-12 threshold, so frequency, w0 and the planted b1 stay.
TEST (Biquad, FrequencyChangesBelowOneTrillionthAreIgnored)
{
    qfsp_filter_rbj_low_pass lp;
    lp.setFrequency (1e-13f);
    const float w0 = lp.w0;
    lp.b1 = 42.0f;
    lp.setFrequency (6e-13f);
    EXPECT_EQ (lp.frequency, 1e-13f);
    EXPECT_EQ (lp.w0, w0);
    EXPECT_EQ (lp.b1, 42.0f);
}

// An effective change recomputes at once and keeps the history. The reference sets the frequency
// field and calls updateCoefficients directly.
TEST (Biquad, CoefficientsFollowAnEffectiveChangeAtOnceWithoutClearingState)
{
    qfsp_filter_rbj_low_pass lp;
    lp.processSample (1.0f);
    const float y1 = lp.y1;
    lp.setFrequency (2000.0f);
    EXPECT_EQ (lp.y1, y1);

    qfsp_filter_rbj_low_pass reference;
    reference.frequency = 2000.0f;
    reference.updateCoefficients();
    expectSameCoefficients (lp, reference);
}

// A sample-rate change clears the history and recomputes w0 for the kept 1 kHz, about 0.1309 at 48
// kHz.
TEST (Biquad, SampleRateChangeClearsStateAndRecomputes)
{
    qfsp_filter_rbj_high_pass hp;
    hp.processSample (1.0f);
    hp.processSample (0.5f);
    hp.setSampleRate (48000.0f);
    EXPECT_EQ (hp.x1, 0.0f);
    EXPECT_EQ (hp.x2, 0.0f);
    EXPECT_EQ (hp.y1, 0.0f);
    EXPECT_EQ (hp.y2, 0.0f);
    EXPECT_EQ (hp.w0, static_cast<float> (1000.0 * 6.283185307179586 / 48000.0));
}

// setResonance maps r to Q = 1 + 10r.
TEST (Biquad, ResonanceMapsZeroToOneToQOneToEleven)
{
    qfsp_filter_rbj_low_pass lp;
    lp.setResonance (0.5f);
    EXPECT_EQ (lp.getQ(), 6.0f);
    lp.setResonance (0.0f);
    EXPECT_EQ (lp.getQ(), 1.0f);
    lp.setResonance (1.0f);
    EXPECT_EQ (lp.getQ(), 11.0f);
}

// Bypass loads identity coefficients but keeps running the history, so x1 follows each bypassed
// input.
TEST (Biquad, BypassPassesTheInputWhileTheStateRuns)
{
    qfsp_filter_rbj_low_pass lp;
    lp.processSample (0.8f);
    lp.setBypass (true);
    EXPECT_EQ (lp.b0, 1.0f);
    EXPECT_EQ (lp.b1, 0.0f);
    EXPECT_EQ (lp.b2, 0.0f);
    EXPECT_EQ (lp.a1, 0.0f);
    EXPECT_EQ (lp.a2, 0.0f);
    EXPECT_EQ (lp.x1, 0.8f); // not cleared

    for (const float x : { 0.3f, -0.6f, 1.5f, 0.0f, -2.0f })
    {
        EXPECT_EQ (lp.processSample (x), x);
        EXPECT_EQ (lp.x1, x);
    }
}

// Leaving bypass clears the history built during bypass and restores the coefficients for 3 kHz
// and Q 1.2.
TEST (Biquad, BypassOffClearsTheStateAndRestoresTheCoefficients)
{
    qfsp_filter_rbj_high_pass hp;
    hp.setFrequency (3000.0f);
    hp.setQ (1.2f);
    hp.setBypass (true);
    hp.processSample (0.4f);
    hp.processSample (0.2f);
    hp.setBypass (false);

    EXPECT_EQ (hp.x1, 0.0f);
    EXPECT_EQ (hp.x2, 0.0f);
    EXPECT_EQ (hp.y1, 0.0f);
    EXPECT_EQ (hp.y2, 0.0f);
    qfsp_filter_rbj_high_pass reference;
    reference.setFrequency (3000.0f);
    reference.setQ (1.2f);
    expectSameCoefficients (hp, reference);
}

// A copy carries the history and the offset sign, so both filters run identically afterwards.
TEST (Biquad, CopiesKeepTheStateAndRunIdentically)
{
    qfsp_filter_rbj_low_pass a;
    for (int i = 0; i < 100; ++i)
        a.processSample (std::sin (0.1f * static_cast<float> (i)));
    qfsp_filter_rbj_low_pass b = a;
    EXPECT_EQ (b.y1, a.y1);
    EXPECT_EQ (b.denormalOffset, a.denormalOffset);
    for (int i = 0; i < 1000; ++i)
    {
        const float x = std::cos (0.07f * static_cast<float> (i));
        ASSERT_EQ (a.processSample (x), b.processSample (x));
    }
}
