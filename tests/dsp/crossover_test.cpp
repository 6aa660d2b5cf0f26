/*
 * Tests a crossover made of two cascaded low-pass and two cascaded high-pass biquads. processSplit
 * returns the low band and writes the high band through its pointer. setFrequency and
 * setSampleRate go to the sections, while the crossover's own frequency, Q and sample-rate fields
 * are kept apart from theirs. Band sums are checked at the ends of the spectrum and against
 * measured responses of a three-band pair.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/qfsp_filter_crossover_lr_4.h"
#include "test_helpers.h"

namespace
{
void expectSameState (const qfsp_filter_rbj& a, const qfsp_filter_rbj& b)
{
    EXPECT_EQ (a.x1, b.x1);
    EXPECT_EQ (a.x2, b.x2);
    EXPECT_EQ (a.y1, b.y1);
    EXPECT_EQ (a.y2, b.y2);
}

// Adds 0.5 at 0.05 rad per sample to 0.2 at 0.9 rad per sample, so both bands get signal.
float testSignal (int i)
{
    return 0.5f * std::sin (0.05f * static_cast<float> (i)) + 0.2f * std::sin (0.9f * static_cast<float> (i));
}
} // namespace

TEST (Crossover, SectionsStartAtTheBiquadDefaults)
{
    const qfsp_filter_crossover_lr_4 x;
    for (const qfsp_filter_rbj* s :
         { static_cast<const qfsp_filter_rbj*> (&x.lowPass1), static_cast<const qfsp_filter_rbj*> (&x.lowPass2),
           static_cast<const qfsp_filter_rbj*> (&x.highPass1), static_cast<const qfsp_filter_rbj*> (&x.highPass2) })
    {
        EXPECT_EQ (s->frequency, 1000.0f);
        EXPECT_EQ (s->q, 0.707f);
        EXPECT_EQ (s->w0, 0.142475858f);
    }
}

// The crossover's own frequency stays 1000, and setQ changes only the crossover's q, not the
// sections'.
TEST (Crossover, FrequencyGoesToTheSectionsOnly)
{
    qfsp_filter_crossover_lr_4 x;
    x.setFrequency (88.3f);
    EXPECT_EQ (x.lowPass1.frequency, 88.3f);
    EXPECT_EQ (x.lowPass2.frequency, 88.3f);
    EXPECT_EQ (x.highPass1.frequency, 88.3f);
    EXPECT_EQ (x.highPass2.frequency, 88.3f);
    EXPECT_EQ (x.getFrequency(), 1000.0f);

    x.setQ (3.0f);
    EXPECT_EQ (x.getQ(), 3.0f);
    EXPECT_EQ (x.lowPass1.q, 0.707f);
}

// A different Q on the second sections makes the order observable. Each band is matched bit for
// bit against copies run second section first.
TEST (Crossover, SplitRunsTheSecondSectionOfEachSideFirst)
{
    qfsp_filter_crossover_lr_4 x;
    x.setFrequency (500.0f);
    x.lowPass2.setQ (1.3f); // make the order observable
    x.highPass2.setQ (1.3f);
    qfsp_filter_rbj_low_pass lp1 = x.lowPass1;
    qfsp_filter_rbj_low_pass lp2 = x.lowPass2;
    qfsp_filter_rbj_high_pass hp1 = x.highPass1;
    qfsp_filter_rbj_high_pass hp2 = x.highPass2;

    for (int i = 0; i < 500; ++i)
    {
        const float in = testSignal (i);
        float high = 0.0f;
        const float low = x.processSplit (in, &high);
        ASSERT_EQ (high, hp1.processSample (hp2.processSample (in)));
        ASSERT_EQ (low, lp1.processSample (lp2.processSample (in)));
    }
}

// processSample returns the input and leaves lowPass1's history at zero.
TEST (Crossover, ProcessSampleIsTheUntouchedInput)
{
    qfsp_filter_crossover_lr_4 x;
    EXPECT_EQ (x.processSample (0.375f), 0.375f);
    EXPECT_EQ (x.lowPass1.x1, 0.0f);
}

// The crossover's reset does not reach the sections, so their nonzero history remains.
TEST (Crossover, ResetKeepsTheSectionState)
{
    qfsp_filter_crossover_lr_4 x;
    float high = 0.0f;
    for (int i = 0; i < 100; ++i)
        x.processSplit (testSignal (i), &high);
    const qfsp_filter_crossover_lr_4 before = x;
    x.reset();
    expectSameState (x.lowPass1, before.lowPass1);
    expectSameState (x.lowPass2, before.lowPass2);
    expectSameState (x.highPass1, before.highPass1);
    expectSameState (x.highPass2, before.highPass2);
    EXPECT_NE (x.lowPass1.y1, 0.0f);
}

// Each section clears its history and recomputes w0 for 2500 Hz at 48 kHz, while the crossover's
// own sampleRate stays 44100.
TEST (Crossover, SampleRateGoesToTheSectionsAndClearsThem)
{
    qfsp_filter_crossover_lr_4 x;
    x.setFrequency (2500.0f);
    float high = 0.0f;
    x.processSplit (0.5f, &high);
    x.setSampleRate (48000.0f);
    EXPECT_EQ (x.sampleRate, 44100.0f);
    for (const qfsp_filter_rbj* s :
         { static_cast<const qfsp_filter_rbj*> (&x.lowPass1), static_cast<const qfsp_filter_rbj*> (&x.lowPass2),
           static_cast<const qfsp_filter_rbj*> (&x.highPass1), static_cast<const qfsp_filter_rbj*> (&x.highPass2) })
    {
        EXPECT_EQ (s->sampleRate, 48000.0f);
        EXPECT_EQ (s->x1, 0.0f);
        EXPECT_EQ (s->y1, 0.0f);
        EXPECT_EQ (s->w0, static_cast<float> (2500.0 * 6.283185307179586 / 48000.0));
    }
}

// Under bypass both bands equal the input.
TEST (Crossover, BypassGivesTheInputOnBothSides)
{
    qfsp_filter_crossover_lr_4 x;
    x.setBypass (true);
    for (const float in : { 0.2f, -0.9f, 0.0f, 1.7f })
    {
        float high = 0.0f;
        EXPECT_EQ (x.processSplit (in, &high), in);
        EXPECT_EQ (high, in);
    }
}

// At 20 Hz and 20 kHz, far from the 2.5 kHz split, low plus high has unity gain.
TEST (Crossover, LowAndHighSumToUnityAtDcAndNyquist)
{
    qfsp_filter_crossover_lr_4 x;
    x.setSampleRate (48000.0f);
    x.setFrequency (2500.0f);
    const auto sum = [&] (float in)
    {
        float high = 0.0f;
        const float low = x.processSplit (in, &high);
        return low + high;
    };
    EXPECT_NEAR (qfsp_test::sineGain (sum, 20.0, 48000.0), 1.0, 1e-3);
    EXPECT_NEAR (qfsp_test::sineGain (sum, 20000.0, 48000.0), 1.0, 1e-3);
}

// The three bands of the product's crossover pair (88.3 Hz and 2.5 kHz at
// 48 kHz), summed. The wider bandwidth term of the biquads makes the sum dip
// by about 1.44 dB at each crossover frequency instead of staying flat; these
// are measured values of that response.
struct BandSumCase
{
    // Holds the test sine frequency in Hz and the expected summed gain in dB.
    double frequency;
    double gainDb;
};

class CrossoverPairSum : public ::testing::TestWithParam<BandSumCase>
{
};

// The 88.3 Hz split gives the low band, and its high output is split again at 2.5 kHz into mid and
// high. The three are summed and must match within 0.003 dB.
TEST_P (CrossoverPairSum, MatchesTheMeasuredResponse)
{
    qfsp_filter_crossover_lr_4 lowCrossover;
    qfsp_filter_crossover_lr_4 highCrossover;
    lowCrossover.setSampleRate (48000.0f);
    highCrossover.setSampleRate (48000.0f);
    lowCrossover.setFrequency (88.3f);
    highCrossover.setFrequency (2500.0f);

    const auto bands = [&] (float in)
    {
        float rest = 0.0f;
        float high = 0.0f;
        const float low = lowCrossover.processSplit (in, &rest);
        const float mid = highCrossover.processSplit (rest, &high);
        return high + (mid + low);
    };
    const double gainDb = qfsp_test::toDb (qfsp_test::sineGain (bands, GetParam().frequency, 48000.0));
    EXPECT_NEAR (gainDb, GetParam().gainDb, 0.003) << GetParam().frequency << " Hz";
}

INSTANTIATE_TEST_SUITE_P (Frequencies, CrossoverPairSum,
                          ::testing::Values (BandSumCase { 30.0, -0.3439 }, BandSumCase { 88.3, -1.4394 },
                                             BandSumCase { 300.0, -0.3102 }, BandSumCase { 1000.0, -0.4889 },
                                             BandSumCase { 2500.0, -1.4311 }, BandSumCase { 8000.0, -0.2487 }));
