/*
 * Checks the RBJ biquad variants other than the plain low and high pass: multimode switching,
 * notch and band-pass coefficients and responses, and shelf gain handling. Filters are built
 * through configured. They are then either compared coefficient by coefficient with exact equality
 * or evaluated with magnitude. A parameterised suite sweeps shelf gain and slope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>

#include "dsp/spare/qfsp_filter_rbj_band_pass.h"
#include "dsp/qfsp_filter_rbj_high_pass.h"
#include "dsp/spare/qfsp_filter_rbj_high_shelf.h"
#include "dsp/qfsp_filter_rbj_low_pass.h"
#include "dsp/spare/qfsp_filter_rbj_low_shelf.h"
#include "dsp/spare/qfsp_filter_rbj_multimode.h"
#include "dsp/spare/qfsp_filter_rbj_notch.h"
#include "test_helpers.h"

namespace
{
constexpr double pi = 3.141592653589793;

// Computes |H(e^jw)| of the stored coefficients in double, with z1 = e^-jw and a0 taken as 1, so
// the filter must already hold normalised coefficients; w = 0 is DC and w = pi is Nyquist.
double magnitude (const qfsp_filter_rbj& f, double w)
{
    const std::complex<double> z1 = std::polar (1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return std::abs ((static_cast<double> (f.b0) + static_cast<double> (f.b1) * z1 + static_cast<double> (f.b2) * z2) /
                     (1.0 + static_cast<double> (f.a1) * z1 + static_cast<double> (f.a2) * z2));
}

// Compares the five coefficients bit for bit, so both filters must have computed them by identical
// float steps.
void expectSameCoefficients (const qfsp_filter_rbj& a, const qfsp_filter_rbj& b)
{
    EXPECT_EQ (a.a1, b.a1);
    EXPECT_EQ (a.a2, b.a2);
    EXPECT_EQ (a.b0, b.b0);
    EXPECT_EQ (a.b1, b.b1);
    EXPECT_EQ (a.b2, b.b2);
}

template <typename Filter>
Filter configured (float frequency, float q, float sampleRate)
{
    Filter f;
    f.setSampleRate (sampleRate);
    f.setFrequency (frequency);
    f.setQ (q);
    return f;
}
} // namespace

// The multimode filter starts in lowPass, and each mode must reproduce the matching dedicated
// filter's coefficients exactly.
TEST (Multimode, ModesGiveTheLowHighAndBandPassCoefficients)
{
    auto mm = configured<qfsp_filter_rbj_multimode> (700.0f, 1.1f, 48000.0f);
    EXPECT_EQ (mm.mode, qfsp_filter_rbj_multimode::lowPass);
    expectSameCoefficients (mm, configured<qfsp_filter_rbj_low_pass> (700.0f, 1.1f, 48000.0f));
    mm.setMode (qfsp_filter_rbj_multimode::highPass);
    expectSameCoefficients (mm, configured<qfsp_filter_rbj_high_pass> (700.0f, 1.1f, 48000.0f));
    mm.setMode (qfsp_filter_rbj_multimode::bandPass);
    expectSameCoefficients (mm, configured<qfsp_filter_rbj_band_pass> (700.0f, 1.1f, 48000.0f));
}

// Mode 7 is stored but selects no formula, so the highPass coefficients stay, even after a
// frequency change that does move w0.
TEST (Multimode, UnknownModeKeepsTheCoefficients)
{
    auto mm = configured<qfsp_filter_rbj_multimode> (700.0f, 1.1f, 48000.0f);
    mm.setMode (qfsp_filter_rbj_multimode::highPass);
    const qfsp_filter_rbj_multimode before = mm;
    mm.setMode (7);
    EXPECT_EQ (mm.mode, 7);
    expectSameCoefficients (mm, before);
    mm.setFrequency (2000.0f);
    expectSameCoefficients (mm, before);
    EXPECT_NE (mm.w0, before.w0);
}

// Re-selecting the active mode keeps the history (x1 = 0.25 from the second sample), while a
// different mode clears all four state values.
TEST (Multimode, SameModeKeepsTheStateANewOneClearsIt)
{
    qfsp_filter_rbj_multimode mm;
    mm.processSample (0.5f);
    mm.processSample (0.25f);
    mm.setMode (qfsp_filter_rbj_multimode::lowPass);
    EXPECT_EQ (mm.x1, 0.25f);
    mm.setMode (qfsp_filter_rbj_multimode::bandPass);
    EXPECT_EQ (mm.x1, 0.0f);
    EXPECT_EQ (mm.x2, 0.0f);
    EXPECT_EQ (mm.y1, 0.0f);
    EXPECT_EQ (mm.y2, 0.0f);
}

// All terms are scaled by 1/(1 + alpha). With b0 = b2 and b1 = a1 = -2cos(w0)/(1 + alpha), the
// numerator's zeros sit on the unit circle at ±w0, so the response is near 0 there and 1 at DC and
// Nyquist.
TEST (Notch, CoefficientsAndResponse)
{
    const auto notch = configured<qfsp_filter_rbj_notch> (1000.0f, 2.0f, 48000.0f);
    const float n = 1.0f / (1.0f + notch.alpha);
    EXPECT_EQ (notch.b0, n);
    EXPECT_EQ (notch.b2, n);
    EXPECT_EQ (notch.b1, notch.a1);
    EXPECT_EQ (notch.a1, (-2.0f * notch.cosW0) * n);
    EXPECT_EQ (notch.a2, (1.0f - notch.alpha) * n);

    EXPECT_LT (magnitude (notch, notch.w0), 1e-4);
    EXPECT_NEAR (magnitude (notch, 0.0), 1.0, 1e-5);
    EXPECT_NEAR (magnitude (notch, pi), 1.0, 1e-5);
}

TEST (Notch, RemovesASineAtItsFrequency)
{
    auto notch = configured<qfsp_filter_rbj_notch> (1000.0f, 2.0f, 48000.0f);
    const double gain = qfsp_test::sineGain ([&] (float x) { return notch.processSample (x); }, 1000.0, 48000.0);
    EXPECT_LT (gain, 1e-3);
}

// b1 = 0 and b2 = -b0 make the numerator vanish at z = 1 and z = -1, so the response is 0 at DC
// and Nyquist and 1 at w0.
TEST (BandPass, CoefficientsAndUnityPeak)
{
    const auto bp = configured<qfsp_filter_rbj_band_pass> (1500.0f, 3.0f, 44100.0f);
    const float n = 1.0f / (1.0f + bp.alpha);
    EXPECT_EQ (bp.b0, bp.alpha * n);
    EXPECT_EQ (bp.b1, 0.0f);
    EXPECT_EQ (bp.b2, -bp.b0);
    EXPECT_NEAR (magnitude (bp, bp.w0), 1.0, 1e-5);
    EXPECT_NEAR (magnitude (bp, 0.0), 0.0, 1e-6);
    EXPECT_NEAR (magnitude (bp, pi), 0.0, 1e-6);
}

// At the default 0 dB, shelfA = 1 and the numerator equals the denominator, so both shelves pass
// every frequency at unity and return the input within 1e-5.
TEST (Shelf, ZeroGainIsTransparent)
{
    qfsp_filter_rbj_low_shelf low;
    qfsp_filter_rbj_high_shelf high;
    for (qfsp_filter_rbj* shelf : { static_cast<qfsp_filter_rbj*> (&low), static_cast<qfsp_filter_rbj*> (&high) })
    {
        EXPECT_EQ (shelf->shelfA, 1.0f);
        EXPECT_EQ (shelf->b0, 1.0f);
        EXPECT_EQ (shelf->b1, shelf->a1);
        EXPECT_EQ (shelf->b2, shelf->a2);
        for (const double w : { 0.0, 0.1, 1.0, 3.0 })
            EXPECT_NEAR (magnitude (*shelf, w), 1.0, 1e-6);
    }
    for (int i = 0; i < 100; ++i)
    {
        const float x = std::sin (0.3f * static_cast<float> (i));
        EXPECT_NEAR (low.processSample (x), x, 1e-5f);
        EXPECT_NEAR (high.processSample (x), x, 1e-5f);
    }
}

// 6 dB gives shelfA = 10^(6/40), about 1.413; with slope 1 the root term reduces to sqrt(2A),
// about 1.681.
TEST (Shelf, DefaultSlopeIsOneAndGivesTheRootTerm)
{
    qfsp_filter_rbj_low_shelf low;
    EXPECT_EQ (low.shelfSlope, 1.0f);
    low.setGainDb (6.0f);
    const float A = std::pow (10.0f, qfsp_test::opaque (6.0f / 40.0f));
    EXPECT_EQ (low.shelfA, A);
    EXPECT_EQ (low.shelfRoot, std::sqrt ((((A * A) + 1.0f) / 1.0f) - ((A - 1.0f) * (A - 1.0f))));
    EXPECT_NEAR (low.shelfRoot, std::sqrt (2.0 * A), 1e-6);
}

struct ShelfCase
{
    float gainDb;
    float slope;
};

class ShelfGain : public ::testing::TestWithParam<ShelfCase>
{
};

// shelfSlope is written before setGainDb so that the recompute triggered there uses it. The low
// shelf must reach the full gain at DC and unity at Nyquist; the high shelf does the reverse.
TEST_P (ShelfGain, LowShelfMovesDcAndHighShelfMovesNyquist)
{
    const ShelfCase c = GetParam();
    qfsp_filter_rbj_low_shelf low;
    qfsp_filter_rbj_high_shelf high;
    low.setSampleRate (48000.0f);
    high.setSampleRate (48000.0f);
    low.shelfSlope = c.slope;
    high.shelfSlope = c.slope;
    low.setFrequency (300.0f);
    high.setFrequency (6000.0f);
    low.setGainDb (c.gainDb);
    high.setGainDb (c.gainDb);

    // 10^(dB/20): 6 dB is about 1.995 and -18 dB about 0.126.
    const double shelfGain = std::pow (10.0, c.gainDb / 20.0);
    EXPECT_NEAR (magnitude (low, 0.0) / shelfGain, 1.0, 5e-4);
    EXPECT_NEAR (magnitude (low, pi), 1.0, 5e-4);
    EXPECT_NEAR (magnitude (high, pi) / shelfGain, 1.0, 5e-4);
    EXPECT_NEAR (magnitude (high, 0.0), 1.0, 5e-4);
    // Half the shelf gain (in dB) at the shelf frequency.
    EXPECT_NEAR (qfsp_test::toDb (magnitude (low, low.w0)), c.gainDb / 2.0, 1e-3);
    EXPECT_NEAR (qfsp_test::toDb (magnitude (high, high.w0)), c.gainDb / 2.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P (Gains, ShelfGain,
                          ::testing::Values (ShelfCase { 6.0f, 1.0f }, ShelfCase { -6.0f, 1.0f }, ShelfCase { 12.0f, 0.5f },
                                             ShelfCase { -18.0f, 0.8f }));

// b0 = 42 exposes any recompute. Setting 0 dB again and then 5e-13 dB count as no change, while 3
// dB stores the gain and recomputes.
TEST (Shelf, GainSetterIgnoresTinyChangesAndRecomputesOtherwise)
{
    qfsp_filter_rbj_high_shelf high;
    high.b0 = 42.0f;
    high.setGainDb (0.0f);
    high.setGainDb (5e-13f);
    EXPECT_EQ (high.b0, 42.0f);
    EXPECT_EQ (high.gainDb, 0.0f);
    high.setGainDb (3.0f);
    EXPECT_EQ (high.gainDb, 3.0f);
    EXPECT_NE (high.b0, 42.0f);
    EXPECT_EQ (high.shelfA, std::pow (10.0f, qfsp_test::opaque (3.0f / 40.0f)));
}
