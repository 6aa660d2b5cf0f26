#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using Set = juce::AudioChannelSet;
using namespace ProcessorHarness;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 12;

// Everything a block produces: the main outputs followed by the nine band meters.
using Render = std::vector<float>;

// The processor with the ducker running on a stereo sidechain and non-default settings,
// so that envelopes, filters and the ducker all carry state.
struct ResetFixture : testing::Test
{
    void SetUp() override
    {
        setParameter (processor, "Sidechain Ext", 1.0f);
        setParameter (processor, "Depth", 80.0f);
        setParameter (processor, "Time", 20.0f);
        setParameter (processor, "Low Threshold", -42.0f);
        ASSERT_TRUE (prepare (processor, sampleRate, blockSize, Set::stereo(), Set::stereo(), Set::stereo()));
    }

    // The music-like signal with sidechain bursts, from its start.
    Render render (float level = 0.8f)
    {
        Render rendered;

        for (int block = 0; block < numBlocks; ++block)
        {
            auto buffer = makeBuffer (processor, blockSize);
            TestSignals::fillMusicLike (buffer, 0, 2, int64_t (block) * blockSize, sampleRate, level);
            TestSignals::fillBursts (buffer, 2, 2, int64_t (block) * blockSize, sampleRate);
            process (processor, buffer);

            for (int channel = 0; channel < 2; ++channel)
                rendered.insert (rendered.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);

            for (const auto* meters : { &processor.bandInputLevel, &processor.bandGainChangeDb, &processor.bandOutputLevel })
                for (const auto& meter : *meters)
                    rendered.push_back (meter.load());
        }

        return rendered;
    }

    // Loud noise on the main and sidechain inputs, and a parameter ramp left halfway.
    void disturb()
    {
        juce::Random random (7);

        for (int block = 0; block < 6; ++block)
        {
            auto buffer = makeBuffer (processor, blockSize);

            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, 4.0f * (random.nextFloat() - 0.5f));

            if (block == 4)
                setParameter (processor, "Input Gain", 12.0f);

            process (processor, buffer);
        }

        setParameter (processor, "Input Gain", 0.0f);
    }

    static bool sameBits (const Render& a, const Render& b)
    {
        return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
    }

    const TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;
};

// Whole blocks of an even length keep the filters' alternating anti-denormal offsets in
// step, which neither a reset nor a new prepare restarts.
TEST_F (ResetFixture, RenderingAgainAfterResetGivesTheSameBits)
{
    const auto first = render();
    processor.reset();
    EXPECT_TRUE (sameBits (render(), first));
}

TEST_F (ResetFixture, ResetAfterNoiseAndRampsEqualsAFreshPrepare)
{
    disturb();
    processor.reset();
    const auto afterReset = render();

    disturb();
    processor.prepareToPlay (sampleRate, blockSize);
    EXPECT_TRUE (sameBits (render(), afterReset));
}

TEST_F (ResetFixture, SilenceAfterNoiseAndResetStaysSilent)
{
    disturb();
    processor.reset();

    auto buffer = makeBuffer (processor, blockSize);
    process (processor, buffer);

    // Only the filters' anti-denormal offsets remain, far below anything audible.
    EXPECT_LT (buffer.getMagnitude (0, 0, blockSize), 1.0e-6f);
    EXPECT_LT (buffer.getMagnitude (1, 0, blockSize), 1.0e-6f);
}
} // namespace
