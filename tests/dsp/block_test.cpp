/*
 * Tests the qfsp_block base and the qfsp_filter setters through two small subclasses.
 * CountingFilter counts reset and updateCoefficients calls, and DoublingBlock overrides
 * processSample so that processBlock's dispatch can be seen. Covered are the derived sample-rate
 * fields, the identity default, empty blocks, the 1e-12 change threshold and what setSampleRate
 * triggers.
 */
#include <gtest/gtest.h>

#include <array>

#include "dsp/qfsp_block.h"
#include "dsp/qfsp_filter.h"
#include "dsp/qfsp_filter_rbj_low_pass.h"

namespace
{
// A filter that only counts how often its coefficients are recomputed and
// its state is cleared.
class CountingFilter final : public qfsp_filter
{
public:
    void reset() override { ++resets; }
    void updateCoefficients() override { ++updates; }

    int resets = 0;
    int updates = 0;
};

class DoublingBlock final : public qfsp_block
{
public:
    float processSample (float x) override { return 2.0f * x; }
};
} // namespace

// The expected values are 1/44100 and 44100 * 0.001 as rounded in float.
TEST (Block, DefaultsDescribe44100Hz)
{
    const qfsp_block block;
    EXPECT_EQ (block.sampleRate, 44100.0f);
    EXPECT_EQ (block.inverseSampleRate, 2.26757365e-05f);
    EXPECT_EQ (block.samplesPerMs, 44.1000023f);
}

TEST (Block, SetSampleRateStoresTheDerivedFields)
{
    qfsp_block block;
    block.setSampleRate (48000.0f);
    EXPECT_EQ (block.sampleRate, 48000.0f);
    EXPECT_EQ (block.inverseSampleRate, 1.0f / 48000.0f);
    EXPECT_EQ (block.samplesPerMs, 48000.0f * 0.001f);
}

// The base processSample is the identity regardless of bypass, reset or prepare.
TEST (Block, BaseProcessesAsIdentityAndIgnoresBypass)
{
    qfsp_block block;
    block.setBypass (true);
    block.reset();
    block.prepare();
    EXPECT_EQ (block.processSample (0.25f), 0.25f);
    EXPECT_EQ (block.processSample (-3.0f), -3.0f);
}

// Input and output may be the same buffer.
TEST (Block, ProcessBlockGoesThroughTheVirtualSampleStepAndWorksInPlace)
{
    DoublingBlock block;
    std::array<float, 4> data { 1.0f, -2.0f, 0.5f, 4.0f };
    block.processBlock (data.data(), data.data(), static_cast<int> (data.size()));
    EXPECT_EQ (data, (std::array<float, 4> { 2.0f, -4.0f, 1.0f, 8.0f }));
}

// Zero and negative counts touch neither the output nor the filter history.
TEST (Block, ProcessBlockWithNoSamplesLeavesTheOutputUntouched)
{
    for (const int count : { 0, -1, -100 })
    {
        qfsp_filter_rbj_low_pass filter;
        const std::array<float, 3> input { 1.0f, 1.0f, 1.0f };
        std::array<float, 3> output { 7.0f, 8.0f, 9.0f };
        filter.processBlock (input.data(), output.data(), count);
        EXPECT_EQ (output, (std::array<float, 3> { 7.0f, 8.0f, 9.0f })) << "count " << count;
        EXPECT_EQ (filter.x1, 0.0f);
    }
}

// Setting the held value triggers no update. 0 Hz is a real change, 5e-13 after it is below the
// 1e-12 threshold and is dropped, and 2e-12 is applied.
TEST (Filter, SettersIgnoreChangesBelowOneTrillionth)
{
    CountingFilter filter;
    filter.setFrequency (filter.getFrequency());
    filter.setQ (filter.getQ());
    EXPECT_EQ (filter.updates, 0);

    filter.setFrequency (0.0f);
    EXPECT_EQ (filter.updates, 1);
    filter.setFrequency (5e-13f);
    EXPECT_EQ (filter.frequency, 0.0f);
    EXPECT_EQ (filter.updates, 1);
    filter.setFrequency (2e-12f);
    EXPECT_EQ (filter.frequency, 2e-12f);
    EXPECT_EQ (filter.updates, 2);

    filter.setQ (2.0f);
    EXPECT_EQ (filter.getQ(), 2.0f);
    EXPECT_EQ (filter.updates, 3);
}

// The base setResonance stores its argument as q and recomputes once.
TEST (Filter, ResonanceOfTheBaseIsQ)
{
    CountingFilter filter;
    filter.setResonance (3.5f);
    EXPECT_EQ (filter.q, 3.5f);
    EXPECT_EQ (filter.updates, 1);
}

// One sample-rate change gives exactly one reset and one update.
TEST (Filter, SampleRateChangeResetsThenRecomputes)
{
    CountingFilter filter;
    filter.setSampleRate (96000.0f);
    EXPECT_EQ (filter.sampleRate, 96000.0f);
    EXPECT_EQ (filter.resets, 1);
    EXPECT_EQ (filter.updates, 1);
}
