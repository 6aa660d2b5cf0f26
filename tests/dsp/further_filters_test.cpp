/*
 * Tests the spare filter types: one-pole, ladder and tuned ladder, resonator, first- and
 * second-order allpass, first-order low-pass, one pole with zero, first-order shelf, a generic
 * two-state section, the state-variable filter and multimode cascades. Most tests rebuild the
 * expected coefficient or output with the same float or double operations in the same order and
 * compare exactly, so reordering the arithmetic fails. Others measure gain with
 * qfsp_test::sineGain. Helpers supply a repeatable noise source, a per-sample decay factor for a
 * corner frequency and a dB-to-linear conversion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "dsp/spare/qfsp_filter_allpass_first_order.h"
#include "dsp/spare/qfsp_filter_allpass_second_order.h"
#include "dsp/spare/qfsp_filter_cascade_2.h"
#include "dsp/spare/qfsp_filter_cascade_3.h"
#include "dsp/spare/qfsp_filter_first_order.h"
#include "dsp/spare/qfsp_filter_ladder.h"
#include "dsp/spare/qfsp_filter_ladder_tuned.h"
#include "dsp/spare/qfsp_filter_one_pole.h"
#include "dsp/spare/qfsp_filter_one_pole_zero.h"
#include "dsp/spare/qfsp_filter_resonator.h"
#include "dsp/spare/qfsp_filter_shelf_first_order.h"
#include "dsp/spare/qfsp_filter_state_variable.h"
#include "dsp/spare/qfsp_filter_two_state.h"
#include "test_helpers.h"

namespace
{
constexpr float piF = 3.1415927f;
constexpr double pi = 3.141592653589793;

// Advances a linear congruential step on the caller's seed. The top 24 bits over 2^23 give 0 up to
// just under 2, and subtracting 1 gives [-1, 1). Equal seeds give equal sequences.
float noise (std::uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float> (seed >> 8) / 8388608.0f - 1.0f;
}

// Computes exp(-pi * corner / sampleRate) in float; 1 kHz at 44.1 kHz gives about 0.931.
float decayFor (double corner, float inverseSampleRate)
{
    return std::exp (qfsp_test::opaque (static_cast<float> ((-pi * corner) * inverseSampleRate)));
}

// Computes 10^(dB/20); 6 dB gives about 1.995.
float linearGain (float gainDb) { return std::pow (10.0f, qfsp_test::opaque (gainDb * 0.05f)); }
} // namespace

// ---------------------------------------------------------------- one pole

TEST (OnePole, CoefficientsFromTheTangent)
{
    // t = tan(pi f / fs) is about 0.0714 at the default 1 kHz and 44.1 kHz, giving g about 0.0666
    // and a about -0.867; a = 2g - 1 holds up to rounding.
    qfsp_filter_one_pole f;
    const float t = std::tan ((1000.0f * piF) * f.inverseSampleRate);
    EXPECT_EQ (f.a, (t - 1.0f) / (t + 1.0f));
    EXPECT_EQ (f.g, t / (t + 1.0f));
    EXPECT_NEAR (f.a, 2.0f * f.g - 1.0f, 1e-6f);
}

TEST (OnePole, FrequencySetterAlwaysRecomputes)
{
    // The setter recomputes even for the held value, overwriting the planted a. 0 Hz gives t = 0,
    // so a = -1 and g = 0.
    qfsp_filter_one_pole f;
    const float a = f.a;
    f.a = 123.0f;
    f.setFrequency (1000.0f);
    EXPECT_EQ (f.a, a);

    f.setFrequency (0.0f);
    EXPECT_EQ (f.a, -1.0f);
    EXPECT_EQ (f.g, 0.0f);
}

// ---------------------------------------------------------------- ladder

TEST (Ladder, CoefficientsInDoublePrecision)
{
    // n = 2f/fs and p = 1.16n are kept in double. The default 1 kHz at 44.1 kHz gives n about
    // 0.0454 and p about 0.0526, and the feedback term is scaled by Q.
    qfsp_filter_ladder f;
    f.setQ (0.5f);
    const double n = (2.0 * 1000.0f) * static_cast<double> (f.inverseSampleRate);
    const double p = n * 1.16;
    EXPECT_EQ (f.n, n);
    EXPECT_EQ (f.p, p);
    EXPECT_EQ (f.oneMinusP, 1.0 - p);
    EXPECT_EQ (f.p4, (p * p) * (p * p));
    EXPECT_EQ (f.feedback, (1.0 - ((0.15 * p) * p)) * 0.5);
}

TEST (Ladder, ResonanceSetterUsesTheWidenedSinglePrecisionConstant)
{
    // q = r * 0.1 * 4, which is 0.2 for r = 0.5. The feedback then uses 0.15 widened from float
    // rather than the double 0.15, and the two results differ.
    qfsp_filter_ladder f;
    f.setResonance (0.5f);
    const float q = (0.5f * 0.1f) * 4.0f;
    EXPECT_EQ (f.q, q);
    EXPECT_NEAR (f.q, 0.2f, 1e-7f);
    EXPECT_EQ (f.feedback, (1.0 - ((0.15000000596046448 * f.p) * f.p)) * q);
    EXPECT_NE (f.feedback, (1.0 - ((0.15 * f.p) * f.p)) * q);
}

TEST (Ladder, DrivenInputIsClampedToPlusMinus099)
{
    // Inputs of 10 and 1e6 of either sign are clamped to ±0.99 before the offset and scaling. Both
    // filters therefore store the same first stage input and stay identical.
    for (const float sign : { 1.0f, -1.0f })
    {
        qfsp_filter_ladder loud;
        qfsp_filter_ladder louder;
        loud.setResonance (1.0f);
        louder.setResonance (1.0f);
        loud.processSample (sign * 10.0f);
        louder.processSample (sign * 1e6f);
        const double driven = (sign * 0.99 + 1e-12) * (loud.p4 * 0.35013);
        EXPECT_EQ (loud.stageInput[0], driven);
        EXPECT_EQ (louder.stageInput[0], driven);
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ (loud.processSample (sign * 10.0f), louder.processSample (sign * 1e6f));
    }
}

TEST (Ladder, StagesFollowTheOnePoleWithZeroStep)
{
    // u subtracts feedback times the last stage output and adds (1 + 0.75q)x, then gets the offset
    // and the p4 scaling. Each of the four stages adds 0.3 times its stored input and (1 - p)
    // times its stored output, then stores what it was fed as its new input. The offset starts
    // positive and flips after the step.
    qfsp_filter_ladder f;
    f.stageInput = { 0.01, 0.02, 0.03, 0.04 };
    f.stageOutput = { 0.1, 0.2, 0.3, 0.4 };
    const double x = 0.25f;
    double u = (x - (f.feedback * 0.4)) + ((1.0 + (0.75 * f.q)) * x);
    u = (u + 1e-12) * (f.p4 * 0.35013);
    const double o1 = (u + 0.3 * 0.01) + f.oneMinusP * 0.1;
    const double o2 = (o1 + 0.3 * 0.02) + f.oneMinusP * 0.2;
    const double o3 = (o2 + 0.3 * 0.03) + f.oneMinusP * 0.3;
    const double o4 = (o3 + 0.3 * 0.04) + f.oneMinusP * 0.4;
    EXPECT_EQ (f.processSample (0.25f), static_cast<float> (o4));
    EXPECT_EQ (f.stageInput[0], u);
    EXPECT_EQ (f.stageInput[3], o3);
    EXPECT_EQ (f.offset, -1e-12);
}

TEST (Ladder, DcGainIsTwoWithoutResonance)
{
    // With default settings, a constant 0.1 input settles at 0.2.
    qfsp_filter_ladder f;
    float y = 0.0f;
    for (int i = 0; i < 20000; ++i)
        y = f.processSample (0.1f);
    EXPECT_NEAR (y, 0.2f, 1e-4f);
}

TEST (Ladder, ResetClearsTheEightStageValues)
{
    // reset zeroes the four stage inputs and outputs but keeps the offset's sign.
    qfsp_filter_ladder f;
    for (int i = 0; i < 10; ++i)
        f.processSample (0.5f);
    const double offset = f.offset;
    f.reset();
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_EQ (f.stageInput[k], 0.0);
        EXPECT_EQ (f.stageOutput[k], 0.0);
    }
    EXPECT_EQ (f.offset, offset);
}

// ---------------------------------------------------------------- tuned ladder

TEST (LadderTuned, TableFallsSmoothlyBetweenTheKnownEntries)
{
    // Expects 100 strictly falling entries, each step between 0.0012 and 0.0031, with both ends
    // pinned.
    const auto& t = qfsp_filter_ladder_tuned::compensationTable;
    ASSERT_EQ (t.size(), 100u);
    EXPECT_EQ (t[0], 0.448883f);
    EXPECT_EQ (t[1], 0.445892f);
    EXPECT_EQ (t[2], 0.442932f);
    EXPECT_EQ (t[3], 0.440033f);
    EXPECT_EQ (t[95], 0.258911f);
    EXPECT_EQ (t[96], 0.257599f);
    EXPECT_EQ (t[97], 0.256317f);
    EXPECT_EQ (t[98], 0.255035f);
    EXPECT_EQ (t[99], 0.25375f);
    for (std::size_t i = 1; i < t.size(); ++i)
    {
        EXPECT_LT (t[i], t[i - 1]) << i;
        EXPECT_LT (t[i - 1] - t[i], 0.0031f) << i;
        EXPECT_GT (t[i - 1] - t[i], 0.0012f) << i;
    }
}

TEST (LadderTuned, FrequencySetterComputesTheTuningAndReappliesQ)
{
    // setFrequency computes n = 2f/fs and a cubic in n for p, then reapplies the stored Q. p * 99
    // is a table position, and k interpolates linearly between its two neighbours, times Q. At 20
    // kHz and 44.1 kHz, n is about 0.907, p about 0.973 and the position about 96.3, between
    // entries 96 and 97.
    qfsp_filter_ladder_tuned f;
    f.setQ (1.5f);
    f.setFrequency (20000.0f);
    const float n = (2.0f * 20000.0f) * f.inverseSampleRate;
    const float p = (((-0.69346f * ((n * n) * n)) - (0.59515f * (n * n))) + (3.2937f * n)) - 1.0072f;
    EXPECT_EQ (f.n, n);
    EXPECT_EQ (f.p, p);
    const float position = p * 99.0f;
    ASSERT_GT (position, 0.0f);
    ASSERT_LT (position, 99.0f);
    const float i = std::floor (position);
    const float w = position - i;
    const auto index = static_cast<std::size_t> (i);
    const auto& t = qfsp_filter_ladder_tuned::compensationTable;
    EXPECT_EQ (f.k, (((1.0f - w) * t[index]) + (w * t[index + 1])) * 1.5f);
}

// p is written straight into the filter before setQ; expectedFactor is the table value setQ should
// pick.
struct TablePositionCase
{
    float p;
    float expectedFactor;
};

class LadderTunedLookup : public ::testing::TestWithParam<TablePositionCase>
{
};

TEST_P (LadderTunedLookup, StaysInsideTheTable)
{
    // Positions at or below 0, and NaN, take the first entry; positions at or above 99 take the
    // last entry alone. 2.5/99 gives position 2.5, halfway between entries 2 and 3.
    qfsp_filter_ladder_tuned f;
    f.p = GetParam().p;
    f.setQ (2.0f);
    EXPECT_FLOAT_EQ (f.k, GetParam().expectedFactor * 2.0f);
}

INSTANTIATE_TEST_SUITE_P (Positions, LadderTunedLookup,
                          ::testing::Values (TablePositionCase { -0.5f, 0.448883f }, // below: first entry
                                             TablePositionCase { 0.0f, 0.448883f },  //
                                             TablePositionCase { 1.0f, 0.25375f },   // exactly 99: last entry alone
                                             TablePositionCase { 1.7f, 0.25375f },   // above: last entry
                                             TablePositionCase { std::numeric_limits<float>::quiet_NaN(), 0.448883f },
                                             TablePositionCase { 2.5f / 99.0f, 0.5f * (0.442932f + 0.440033f) }));

TEST (LadderTuned, LowFrequenciesUseTheFirstEntry)
{
    // n about 0.0454 makes the cubic about -0.86, so k is the first entry times Q 1.
    qfsp_filter_ladder_tuned f;
    f.setQ (1.0f);
    EXPECT_LT (f.p, 0.0f); // 1 kHz at 44.1 kHz lies below the cubic's zero
    EXPECT_EQ (f.k, qfsp_filter_ladder_tuned::compensationTable[0]);
}

TEST (LadderTuned, ZeroSampleRateGivesAFiniteFactor)
{
    // With a zero rate, p comes out NaN and the lookup still gives the first entry.
    qfsp_filter_ladder_tuned f;
    f.setQ (1.0f);
    f.setSampleRate (0.0f);
    EXPECT_TRUE (std::isnan (f.p));
    EXPECT_EQ (f.k, qfsp_filter_ladder_tuned::compensationTable[0]);
}

// ---------------------------------------------------------------- resonator

TEST (Resonator, BandwidthTermAtQZeroAndOne)
{
    // alpha = sin(w0) / ((Q + 0.01) / 0.01): Q 0 leaves sin(w0), and Q 1 divides it by 101.
    qfsp_filter_resonator f;
    f.setSampleRate (48000.0f);
    f.setFrequency (2000.0f);
    const float s = std::sin (f.w0);
    f.setQ (0.0f);
    EXPECT_EQ (f.alpha, s);
    f.setQ (1.0f);
    EXPECT_EQ (f.alpha, s / ((1.0f + 0.01f) / 0.01f));
    EXPECT_NEAR (f.alpha, s / 101.0f, 1e-7f);
}

TEST (Resonator, CoefficientsHaveNoMiddleFeedForwardTerm)
{
    // All terms are over a0 = 1 + alpha, with b2 = -b0 and no b1, so the numerator is zero at DC
    // and at Nyquist.
    const qfsp_filter_resonator f;
    EXPECT_EQ (f.w0, static_cast<float> (1000.0 * 6.283185307179586 / 44100.0));
    EXPECT_EQ (f.cosW0, std::cos (f.w0));
    const float a0 = 1.0f + f.alpha;
    EXPECT_EQ (f.b0, f.alpha / a0);
    EXPECT_EQ (f.b2, -f.alpha / a0);
    EXPECT_EQ (f.a1, (-2.0f * f.cosW0) / a0);
    EXPECT_EQ (f.a2, (1.0f - f.alpha) / a0);
}

TEST (Resonator, PassesItsCentreFrequencyAtUnityGain)
{
    // Expects unity gain at the centre for Q 0, 1 and 5.
    for (const float q : { 0.0f, 1.0f, 5.0f })
    {
        qfsp_filter_resonator f;
        f.setSampleRate (48000.0f);
        f.setFrequency (1000.0f);
        f.setQ (q);
        const double gain = qfsp_test::sineGain ([&] (float x) { return f.processSample (x); }, 1000.0, 48000.0);
        EXPECT_NEAR (gain, 1.0, 1e-3) << "q " << q;
    }
}

TEST (Resonator, QSetterReusesTheStoredAngle)
{
    // setQ uses the stored w0, not the frequency field, so a direct write to frequency has no
    // effect until updateCoefficients. Repeating the same Q is ignored, and the planted b0
    // survives.
    qfsp_filter_resonator f;
    const float w0 = f.w0;
    f.frequency = 5000.0f; // not applied until updateCoefficients
    f.setQ (3.0f);
    EXPECT_EQ (f.w0, w0);
    EXPECT_EQ (f.alpha, std::sin (w0) / ((3.0f + 0.01f) / 0.01f));

    f.b0 = 42.0f;
    f.setQ (3.0f);
    EXPECT_EQ (f.b0, 42.0f);
}

TEST (Resonator, StepOrderAndDenormalFlush)
{
    // The output sums b0*x, b2*x2, -a2*y2 and -a1*y1 in that order; then x2 takes x1, y3 the old
    // y2 and y2 the old y1. Subnormal values shifted out of y1 and y2 are flushed to positive
    // zero.
    qfsp_filter_resonator f;
    f.x1 = 0.1f;
    f.x2 = 0.2f;
    f.y1 = 0.3f;
    f.y2 = 0.4f;
    const float expected = (((0.5f * f.b0) + (f.b2 * 0.2f)) - (0.4f * f.a2)) - (0.3f * f.a1);
    EXPECT_EQ (f.processSample (0.5f), expected);
    EXPECT_EQ (f.x2, 0.1f);
    EXPECT_EQ (f.y3, 0.4f);
    EXPECT_EQ (f.y2, 0.3f);

    const float denormal = std::numeric_limits<float>::denorm_min() * 1000.0f;
    ASSERT_EQ (std::fpclassify (denormal), FP_SUBNORMAL);
    f.y1 = denormal;
    f.y2 = -denormal;
    f.processSample (0.0f);
    EXPECT_EQ (f.y2, 0.0f);
    EXPECT_EQ (f.y3, 0.0f);
    EXPECT_FALSE (std::signbit (f.y3));
}

TEST (Resonator, ResetClearsTheFiveStateValues)
{
    // reset also clears the extra y3.
    qfsp_filter_resonator f;
    for (int i = 0; i < 5; ++i)
        f.processSample (1.0f);
    f.reset();
    EXPECT_EQ (f.x1, 0.0f);
    EXPECT_EQ (f.x2, 0.0f);
    EXPECT_EQ (f.y1, 0.0f);
    EXPECT_EQ (f.y2, 0.0f);
    EXPECT_EQ (f.y3, 0.0f);
}

// ---------------------------------------------------------------- first-order allpass

TEST (AllpassFirstOrder, UsesTheDefaultRateBeforeAnySampleRateCall)
{
    // piOverSampleRate is already set from 44.1 kHz. 500 Hz gives t about 0.0356 and a about
    // -0.931, above -1.
    qfsp_filter_allpass_first_order f;
    EXPECT_EQ (f.piOverSampleRate, static_cast<float> (pi / 44100.0));
    f.setFrequency (500.0f);
    const float t = std::tan (f.piOverSampleRate * 500.0f);
    EXPECT_EQ (f.a, (t - 1.0f) / (t + 1.0f));
    EXPECT_GT (f.a, -1.0f);
}

TEST (AllpassFirstOrder, SampleRateRecomputesWithTheNewRatio)
{
    // setSampleRate stores the rate, its inverse and pi over the rate, and recomputes a for the
    // kept 1 kHz.
    qfsp_filter_allpass_first_order f;
    f.setSampleRate (96000.0f);
    EXPECT_EQ (f.sampleRate, 96000.0f);
    EXPECT_EQ (f.inverseSampleRate, 1.0f / 96000.0f);
    EXPECT_EQ (f.piOverSampleRate, static_cast<float> (pi / 96000.0));
    const float t = std::tan (f.piOverSampleRate * 1000.0f);
    EXPECT_EQ (f.a, (t - 1.0f) / (t + 1.0f));
    // A quarter of the sample rate is where the coefficient crosses zero.
    f.setFrequency (24000.0f);
    EXPECT_NEAR (f.a, 0.0f, 1e-6f);
}

// ---------------------------------------------------------------- first order

TEST (FirstOrder, LowPassCoefficientsAndUnityDcGain)
{
    // In double, wc = 2 pi f and k = wc / tan(pi f / fs). Then b0 = b1 = wc/(k + wc) and a1 = (wc
    // - k)/(k + wc), so b0 + b1 = 1 + a1 and the DC gain is 1, as the settled 0.5 output shows.
    qfsp_filter_first_order f;
    const double wc = 6.283185307179586 * 1000.0f;
    const double k = wc / std::tan (qfsp_test::opaque ((pi * 1000.0f) / 44100.0f));
    EXPECT_EQ (f.wc, wc);
    EXPECT_EQ (f.k, k);
    EXPECT_EQ (f.b0, wc / (k + wc));
    EXPECT_EQ (f.b1, f.b0);
    EXPECT_EQ (f.a1, (wc - k) / (k + wc));
    EXPECT_EQ (f.b2, 0.0);
    EXPECT_EQ (f.a2, 0.0);

    float y = 0.0f;
    for (int i = 0; i < 2000; ++i)
        y = f.processSample (0.5f);
    EXPECT_NEAR (y, 0.5f, 1e-6f);
}

TEST (FirstOrder, CornerIsMinus3Db)
{
    // sqrt(0.5) is about 0.7071, or -3 dB.
    qfsp_filter_first_order f;
    f.setSampleRate (48000.0f);
    f.setFrequency (1200.0f);
    const double gain = qfsp_test::sineGain ([&] (float x) { return f.processSample (x); }, 1200.0, 48000.0);
    EXPECT_NEAR (gain, std::sqrt (0.5), 1e-4);
}

TEST (FirstOrder, ZeroFrequencyUsesTheLimitInsteadOfZeroOverZero)
{
    // wc / tan would be 0/0 at 0 Hz, so k uses its limit 2 fs, 88200. That gives b0 = b1 = 0 and
    // a1 = -1, and the output stays 0.
    qfsp_filter_first_order f;
    f.setFrequency (0.0f);
    EXPECT_EQ (f.k, 2.0 * 44100.0);
    EXPECT_EQ (f.b0, 0.0);
    EXPECT_EQ (f.b1, 0.0);
    EXPECT_EQ (f.a1, -1.0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ (f.processSample (1.0f), 0.0f);
}

TEST (FirstOrder, PoleOnlyUpdateKeepsTheFeedForwardTerms)
{
    // updatePole recomputes wc and a1 from the frequency field, while b0 and b1 keep their 1 kHz
    // values.
    qfsp_filter_first_order f;
    const double b0 = f.b0;
    f.frequency = 3000.0f;
    f.updatePole();
    EXPECT_EQ (f.b0, b0);
    EXPECT_EQ (f.b1, b0);
    EXPECT_EQ (f.a1, (f.wc - f.k) / (f.k + f.wc));
    EXPECT_EQ (f.wc, 6.283185307179586 * 3000.0f);
}

TEST (FirstOrder, BypassKeepsTheState)
{
    // Bypass keeps the history and runs it, so x1 and y1 both hold the last input 2 afterwards.
    // Turning bypass off restores b0 without clearing that history.
    qfsp_filter_first_order f;
    f.processSample (1.0f);
    const float y1 = f.y1;
    f.setBypass (true);
    EXPECT_EQ (f.x1, 1.0f);
    EXPECT_EQ (f.y1, y1);
    for (const float x : { 0.25f, -0.5f, 2.0f })
        EXPECT_EQ (f.processSample (x), x);
    f.setBypass (false);
    EXPECT_EQ (f.x1, 2.0f);
    EXPECT_EQ (f.y1, 2.0f);
    EXPECT_EQ (f.b0, f.wc / (f.k + f.wc));
}

TEST (FirstOrder, StepRunsInDoubleAndStoresTheRoundedOutput)
{
    // The sum runs in double, with 0.0 for the zero second-order contribution. The float-rounded
    // result is both returned and stored in y1, and y2 and x2 take the old y1 and x1.
    qfsp_filter_first_order f;
    f.x1 = 0.3f;
    f.y1 = 0.2f;
    const double y = (((f.b1 * 0.3f) + (f.b0 * 0.7f)) + 0.0) - (f.a1 * 0.2f);
    EXPECT_EQ (f.processSample (0.7f), static_cast<float> (y));
    EXPECT_EQ (f.y1, static_cast<float> (y));
    EXPECT_EQ (f.y2, 0.2f);
    EXPECT_EQ (f.x2, 0.3f);
}

// ---------------------------------------------------------------- one pole with zero

TEST (OnePoleZero, WeightsShareTheDcGain)
{
    // The DC weight 1 - p is split as g = (1 - p)/1.12 and h = 0.12g, so g + h gives 1 - p back.
    qfsp_filter_one_pole_zero f;
    f.setSampleRate (48000.0f);
    f.setFrequency (800.0f);
    EXPECT_EQ (f.p, decayFor (800.0f, f.inverseSampleRate));
    EXPECT_EQ (f.g, (1.0f - f.p) / 1.12f);
    EXPECT_EQ (f.h, 0.119999997f * f.g);
    EXPECT_NEAR (f.g + f.h, 1.0f - f.p, 1e-7f);
}

// ---------------------------------------------------------------- first-order shelf

TEST (ShelfFirstOrder, ZeroGainGivesEqualCorners)
{
    // At 0 dB both corners equal the frequency, so the slots hold e, -1, 1 and -e, with e about
    // 0.931 at 1 kHz.
    qfsp_filter_shelf_first_order f;
    const float e = decayFor (1000.0f, f.inverseSampleRate);
    EXPECT_EQ (f.coefficients[0], e);
    EXPECT_EQ (f.coefficients[1], -1.0f);
    EXPECT_EQ (f.coefficients[2], 1.0f);
    EXPECT_EQ (f.coefficients[3], -e);
}

// Holds a gain and the two corner frequencies u and v in Hz whose decay factors the shelf should
// use.
struct ShelfCornerCase
{
    float gainDb;
    double u;
    double v;
};

class ShelfFirstOrderFullSet : public ::testing::TestWithParam<ShelfCornerCase>
{
};

TEST_P (ShelfFirstOrderFullSet, CornersMoveWithTheGain)
{
    const ShelfCornerCase c = GetParam();
    qfsp_filter_shelf_first_order f;
    f.setFrequency (500.0f);
    f.setGainDb (c.gainDb);
    const float eu = decayFor (static_cast<float> (c.u), f.inverseSampleRate);
    const float ev = decayFor (static_cast<float> (c.v), f.inverseSampleRate);
    const float k = (1.0f - eu) / (ev - 1.0f);
    EXPECT_EQ (f.coefficients[0], eu);
    EXPECT_EQ (f.coefficients[1], k);
    EXPECT_EQ (f.coefficients[2], -k);
    EXPECT_EQ (f.coefficients[3], k * ev);
}

// A 6 dB boost raises u to about 998 Hz, and -6 and -20 dB cuts raise v to about 998 and 5000 Hz.
INSTANTIATE_TEST_SUITE_P (Gains, ShelfFirstOrderFullSet,
                          ::testing::Values (ShelfCornerCase { 6.0f, linearGain (6.0f) * 500.0f, 500.0 },
                                             ShelfCornerCase { -6.0f, 500.0, 500.0f / linearGain (-6.0f) },
                                             ShelfCornerCase { -20.0f, 500.0, 500.0f / linearGain (-20.0f) }));

TEST (ShelfFirstOrder, ZeroFrequencyUsesTheLimitOfTheRatio)
{
    // At 0 Hz both factors are 1 and k would be 0/0. Its limit -u/v equals -gain for boost and cut
    // alike, 0 dB included.
    for (const float gainDb : { -12.0f, 0.0f, 9.0f })
    {
        qfsp_filter_shelf_first_order f;
        f.setGainDb (gainDb);
        f.setFrequency (0.0f);
        const float gain = linearGain (gainDb);
        EXPECT_EQ (f.coefficients[0], 1.0f);
        EXPECT_EQ (f.coefficients[1], -gain) << gainDb;
        EXPECT_EQ (f.coefficients[2], gain);
        EXPECT_EQ (f.coefficients[3], -gain);
    }
}

TEST (ShelfFirstOrder, PolePairAndSinglePole)
{
    // updatePoles writes v's factor to slot 0 and u's to slot 1 (boost: 400 and gain*400 Hz; cut:
    // 400/cut and 400 Hz). updatePole writes only u's factor, to slot 0.
    qfsp_filter_shelf_first_order f;
    f.setFrequency (400.0f);
    f.setGainDb (10.0f);
    const float gain = linearGain (10.0f);
    f.updatePoles();
    EXPECT_EQ (f.coefficients[0], decayFor (400.0f, f.inverseSampleRate));
    EXPECT_EQ (f.coefficients[1], decayFor (gain * 400.0f, f.inverseSampleRate));
    f.updatePole();
    EXPECT_EQ (f.coefficients[0], decayFor (gain * 400.0f, f.inverseSampleRate));

    f.setGainDb (-10.0f);
    const float cut = linearGain (-10.0f);
    f.updatePoles();
    EXPECT_EQ (f.coefficients[0], decayFor (400.0f / cut, f.inverseSampleRate));
    EXPECT_EQ (f.coefficients[1], decayFor (400.0f, f.inverseSampleRate));
    f.updatePole();
    EXPECT_EQ (f.coefficients[0], decayFor (400.0f, f.inverseSampleRate));
}

// ---------------------------------------------------------------- two-state section

TEST (TwoState, DefaultIsATwoSampleDelay)
{
    // The default coefficients make a pure two-sample delay.
    qfsp_filter_two_state f;
    EXPECT_EQ (f.processSample (1.0f), 0.0f);
    EXPECT_EQ (f.processSample (2.0f), 0.0f);
    EXPECT_EQ (f.processSample (3.0f), 1.0f);
    EXPECT_EQ (f.processSample (0.0f), 2.0f);
    f.reset();
    EXPECT_EQ (f.s1, 0.0f);
    EXPECT_EQ (f.s2, 0.0f);
}

TEST (TwoState, StepWithFiveCoefficients)
{
    // w = k1*s1 + k5*x + k2*s2 and y = k3*w + k4*s1 + s2; then s2 takes the old s1 and s1 takes w.
    // Here w = 2.1 and y = 1.0125.
    qfsp_filter_two_state f;
    f.k1 = 0.5f;
    f.k2 = -0.25f;
    f.k3 = 0.75f;
    f.k4 = 0.125f;
    f.k5 = 2.0f;
    f.s1 = 0.3f;
    f.s2 = -0.6f;
    const float w = ((0.5f * 0.3f) + (2.0f * 0.9f)) + (-0.25f * -0.6f);
    const float y = ((0.75f * w) + (0.125f * 0.3f)) + -0.6f;
    EXPECT_EQ (f.processSample (0.9f), y);
    EXPECT_EQ (f.s1, w);
    EXPECT_EQ (f.s2, 0.3f);
}

// ---------------------------------------------------------------- second-order allpass

TEST (AllpassSecondOrder, CoefficientsFromThePoleRadius)
{
    // With a = pi f / fs, c1 = 2 e^b cos(2a) and c2 = e^(2b), so e^b is the pole radius and 2a the
    // pole angle; here b is -a/2.
    qfsp_filter_allpass_second_order f;
    f.setQ (2.0f);
    const float a = qfsp_test::opaque ((1000.0f * piF) / 44100.0f);
    const float b = (-a) / 2.0f;
    EXPECT_EQ (f.c1, (std::exp (b) * 2.0f) * std::cos (2.0f * a));
    EXPECT_EQ (f.c2, std::exp (2.0f * b));
}

TEST (AllpassSecondOrder, StepMatchesTheAllpassFormulaBitForBit)
{
    // The reference recursion reuses the filter's c1 and c2 on 5000 noise samples, and any change
    // of operation order breaks bit equality.
    qfsp_filter_allpass_second_order f;
    f.setSampleRate (48000.0f);
    f.setFrequency (3000.0f);
    f.setQ (0.8f);
    const float c1 = f.c1;
    const float c2 = f.c2;
    float s1 = 0.0f;
    float s2 = 0.0f;
    std::uint32_t seed = 7;
    for (int i = 0; i < 5000; ++i)
    {
        const float x = noise (seed);
        const float w = (x + (c1 * s1)) - (c2 * s2);
        const float y = ((c2 * w) - (c1 * s1)) + s2;
        s2 = s1;
        s1 = w;
        ASSERT_EQ (f.processSample (x), y) << i;
    }
}

TEST (AllpassSecondOrder, UnityGainAtEveryFrequency)
{
    // Expects unity gain from 50 Hz to 12 kHz for a 3 kHz, Q 1.5 allpass.
    for (const double frequency : { 50.0, 700.0, 3000.0, 12000.0 })
    {
        qfsp_filter_allpass_second_order f;
        f.setSampleRate (48000.0f);
        f.setFrequency (3000.0f);
        f.setQ (1.5f);
        const double gain = qfsp_test::sineGain ([&] (float x) { return f.processSample (x); }, frequency, 48000.0);
        EXPECT_NEAR (gain, 1.0, 1e-4) << frequency;
    }
}

TEST (AllpassSecondOrder, ZeroQPutsThePolesAtTheOrigin)
{
    // Q 0 zeroes c1 and c2 at any frequency, so w = x and y = s2, a two-sample delay.
    for (const float frequency : { 0.0f, 1000.0f })
    {
        qfsp_filter_allpass_second_order f;
        f.setFrequency (frequency);
        f.setQ (0.0f);
        EXPECT_EQ (f.c1, 0.0f);
        EXPECT_EQ (f.c2, 0.0f);
        EXPECT_EQ (f.processSample (1.0f), 0.0f);
        EXPECT_EQ (f.processSample (0.5f), 0.0f);
        EXPECT_EQ (f.processSample (0.0f), 1.0f);
        EXPECT_EQ (f.processSample (0.0f), 0.5f);
    }
}

// ---------------------------------------------------------------- state variable

TEST (StateVariable, OutputsSplitTheInput)
{
    // out0 + damping*out1 + out2 recombines the input within 1e-5 on every sample.
    qfsp_filter_state_variable f;
    f.setSampleRate (48000.0f);
    f.setFrequency (1000.0f);
    f.setResonance (0.3f);
    std::uint32_t seed = 3;
    for (int i = 0; i < 2000; ++i)
    {
        const float x = noise (seed);
        f.processSample (x);
        const float sum = (f.outputs[0] + (f.damping * f.outputs[1])) + f.outputs[2];
        ASSERT_NEAR (sum, x, 1e-5f) << i;
    }
}

TEST (StateVariable, LowPassesDcAndHighBlocksIt)
{
    // A constant 0.4 input settles at 0.4 on the returned output, while the high- and band-pass
    // outputs go to 0.
    qfsp_filter_state_variable f;
    float y = 0.0f;
    for (int i = 0; i < 5000; ++i)
        y = f.processSample (0.4f);
    EXPECT_NEAR (y, 0.4f, 1e-5f);
    EXPECT_NEAR (f.outputs[qfsp_filter_state_variable::highPassOutput], 0.0f, 1e-5f);
    EXPECT_NEAR (f.outputs[qfsp_filter_state_variable::bandPassOutput], 0.0f, 1e-5f);
}

TEST (StateVariable, OutputSelectorIgnoresUnknownSlots)
{
    // Only slots 0 to 2 are accepted, and processSample returns outputs[outputIndex].
    qfsp_filter_state_variable f;
    f.selectOutput (2);
    EXPECT_EQ (f.outputIndex, 2);
    f.selectOutput (3);
    f.selectOutput (-1);
    EXPECT_EQ (f.outputIndex, 2);
    const float y = f.processSample (0.5f);
    EXPECT_EQ (y, f.outputs[2]);
    f.selectOutput (1);
    EXPECT_EQ (f.processSample (0.5f), f.outputs[1]);
}

TEST (StateVariable, ResonanceSetterStoresTwoAndAHalfTimesItsValue)
{
    // q and resonance both get 2.5r, and damping = 1/(0.5 + q); r = 0 gives damping 2, with a1
    // finite.
    qfsp_filter_state_variable f;
    f.setResonance (0.4f);
    EXPECT_EQ (f.q, 2.5f * 0.4f);
    EXPECT_EQ (f.resonance, 2.5f * 0.4f);
    EXPECT_EQ (f.damping, 1.0f / (0.5f + f.q));
    f.setResonance (0.0f);
    EXPECT_EQ (f.damping, 2.0f);
    EXPECT_TRUE (std::isfinite (f.a1));
}

TEST (StateVariable, ResetClearsIntegratorsAndOutputs)
{
    // reset zeroes both integrators and every output slot.
    qfsp_filter_state_variable f;
    f.processSample (1.0f);
    f.reset();
    EXPECT_EQ (f.ic1eq, 0.0f);
    EXPECT_EQ (f.ic2eq, 0.0f);
    for (const float v : f.outputs)
        EXPECT_EQ (v, 0.0f);
}

// ---------------------------------------------------------------- cascades

TEST (Cascade, RunsTheLastSectionFirst)
{
    // sections[2] runs first and sections[0] last. Differing modes and Q make the order show
    // against chained copies.
    qfsp_filter_cascade_3 cascade;
    cascade.sections[0].setMode (qfsp_filter_rbj_multimode::highPass);
    cascade.sections[1].setMode (qfsp_filter_rbj_multimode::bandPass);
    cascade.sections[2].setQ (3.0f);
    qfsp_filter_rbj_multimode s1 = cascade.sections[0];
    qfsp_filter_rbj_multimode s2 = cascade.sections[1];
    qfsp_filter_rbj_multimode s3 = cascade.sections[2];
    std::uint32_t seed = 11;
    for (int i = 0; i < 1000; ++i)
    {
        const float x = noise (seed);
        ASSERT_EQ (cascade.processSample (x), s1.processSample (s2.processSample (s3.processSample (x))));
    }
}

TEST (Cascade, FrequencyAndSampleRateReachEverySection)
{
    // setFrequency reaches each section without clearing its history. setSampleRate reaches each
    // section, clears its history and recomputes w0 for 250 Hz at 96 kHz.
    qfsp_filter_cascade_2 cascade;
    cascade.processSample (1.0f);
    cascade.setFrequency (250.0f);
    EXPECT_EQ (cascade.getFrequency(), 250.0f);
    for (const auto& s : cascade.sections)
    {
        EXPECT_EQ (s.frequency, 250.0f);
        EXPECT_NE (s.x1, 0.0f);
    }
    cascade.setSampleRate (96000.0f);
    EXPECT_EQ (cascade.sampleRate, 96000.0f);
    for (const auto& s : cascade.sections)
    {
        EXPECT_EQ (s.sampleRate, 96000.0f);
        EXPECT_EQ (s.x1, 0.0f);
        EXPECT_EQ (s.w0, static_cast<float> (250.0 * 6.283185307179586 / 96000.0));
    }
}

TEST (Cascade, ResetAndBypassReachEverySection)
{
    // reset clears each section's history, and bypass makes the cascade return its input.
    qfsp_filter_cascade_3 cascade;
    cascade.processSample (1.0f);
    cascade.reset();
    for (const auto& s : cascade.sections)
        EXPECT_EQ (s.y1, 0.0f);
    cascade.setBypass (true);
    EXPECT_EQ (cascade.processSample (0.3f), 0.3f);
}
