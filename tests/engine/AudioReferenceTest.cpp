#include "tests/support/ProcessorHarness.h"
#include "tests/support/ReferenceBlockProcessor.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace
{
using Set = juce::AudioChannelSet;
using namespace ProcessorHarness;

// Channel counts of the main input, the sidechain (0: off) and the main output, and the
// block size the host uses.
struct LayoutCase
{
    const char* name;
    int input, sidechain, output;
    int blockSize;
};

void PrintTo (const LayoutCase& layout, std::ostream* os) { *os << layout.name; }

class AudioMatchesReference : public testing::TestWithParam<LayoutCase>
{
};

// Parameter changes every 512 samples: ramps of every kind, the bypass switched both
// ways, the sidechain ducking and listened to, also in the digital silence between its
// bursts, and switched off and on again between two blocks while silent.
constexpr int samplesPerStep = 512;
constexpr int numSteps = 30;

struct ParameterChange
{
    int step;
    const char* id;
    float value;
};

const ParameterChange parameterChanges[] = {
    { 3, "Time", 0.0f },
    { 3, "Depth", 100.0f },
    { 6, "Input Gain", 9.0f },
    { 6, "Low Level", -7.5f },
    { 8, "Sidechain Ext", 1.0f },
    { 10, "Bypass", 1.0f },
    { 10, "Time", 100.0f },
    { 14, "Bypass", 0.0f },
    { 14, "Mid Threshold", -55.0f },
    { 17, "Sidechain Listen", 1.0f },
    { 17, "Up Amount", 0.0f },
    { 18, "Down Amount", 100.0f },
    { 19, "Sidechain Listen", 0.0f },
    { 20, "Output Gain", -20.0f },
    { 20, "High Level", 12.0f },
    { 22, "Time", 37.3f },
    { 22, "Depth", 0.0f },
    { 23, "Sidechain Listen", 1.0f },
    { 23, "Sidechain Ext", 0.0f },
    { 23, "Sidechain Ext", 1.0f },
};

void changeParametersAt (VexmoorAudioProcessor& processor, int step)
{
    for (const auto& change : parameterChanges)
        if (change.step == step)
            setParameter (processor, change.id, change.value);
}

// The processor's block against the reference's: the outputs and the nine meters, bit for bit.
void expectSameAsReference (const VexmoorAudioProcessor& processor, const ReferenceBlockProcessor& reference,
                            const juce::AudioBuffer<float>& output, const juce::AudioBuffer<float>& expected, int numOutputs,
                            int start)
{
    for (int channel = 0; channel < numOutputs; ++channel)
        ASSERT_EQ (std::memcmp (output.getReadPointer (channel), expected.getReadPointer (channel),
                                sizeof (float) * size_t (output.getNumSamples())),
                   0)
            << "block at " << start << ", channel " << channel;

    for (size_t b = 0; b < 3; ++b)
    {
        ASSERT_EQ (processor.bandInputLevel[b].load(), reference.bandInputLevel[b]) << "block at " << start;
        ASSERT_EQ (processor.bandGainChangeDb[b].load(), reference.bandGainChangeDb[b]) << "block at " << start;
        ASSERT_EQ (processor.bandOutputLevel[b].load(), reference.bandOutputLevel[b]) << "block at " << start;
    }
}

TEST_P (AudioMatchesReference, BitForBitThroughRampsBypassAndDucking)
{
    const auto& layout = GetParam();
    const TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;
    ReferenceBlockProcessor reference (processor);

    constexpr double sampleRate = 48000.0;
    const auto blockSize = layout.blockSize;
    ASSERT_TRUE (prepare (processor, sampleRate, blockSize, Set::canonicalChannelSet (layout.input),
                          Set::canonicalChannelSet (layout.sidechain), Set::canonicalChannelSet (layout.output)));
    reference.prepare (sampleRate);

    const auto numMain = layout.input;
    const auto numSidechain = layout.sidechain;
    int nextStep = 0;

    for (int start = 0; start < numSteps * samplesPerStep; start += blockSize)
    {
        // Changes reach the processor before the first block that starts at or after their time.
        for (; nextStep * samplesPerStep <= start; ++nextStep)
            changeParametersAt (processor, nextStep);

        auto buffer = makeBuffer (processor, blockSize);
        TestSignals::fillMusicLike (buffer, 0, numMain, start, sampleRate, 0.8f);
        TestSignals::fillBursts (buffer, numMain, numSidechain, start, sampleRate);
        auto expected = buffer;

        process (processor, buffer);
        reference.process (expected);
        ASSERT_NO_FATAL_FAILURE (expectSameAsReference (processor, reference, buffer, expected, layout.output, start));
    }
}

INSTANTIATE_TEST_SUITE_P (
    Layouts, AudioMatchesReference,
    testing::Values (LayoutCase { "StereoWithStereoSidechain", 2, 2, 2, 512 },
                     LayoutCase { "MonoToStereoWithMonoSidechain", 1, 1, 2, 512 },
                     LayoutCase { "MonoToStereoWithStereoSidechain", 1, 2, 2, 512 }, LayoutCase { "Stereo", 2, 0, 2, 512 },
                     LayoutCase { "Mono", 1, 0, 1, 512 }, LayoutCase { "MonoWithMonoSidechain", 1, 1, 1, 512 },
                     LayoutCase { "ThreeChannels", 3, 0, 3, 512 }, LayoutCase { "FiveChannelsWithStereoSidechain", 5, 2, 5, 512 },
                     LayoutCase { "SixteenChannels", 16, 0, 16, 512 },
                     LayoutCase { "StereoWithSidechainInBlocksOf64", 2, 2, 2, 64 },
                     LayoutCase { "StereoWithSidechainInBlocksOf256", 2, 2, 2, 256 },
                     LayoutCase { "StereoWithSidechainInBlocksOf1024", 2, 2, 2, 1024 },
                     LayoutCase { "MonoToStereoWithMonoSidechainInBlocksOf256", 1, 1, 2, 256 },
                     LayoutCase { "ThreeChannelsInBlocksOf77", 3, 1, 3, 77 },
                     LayoutCase { "StereoWithSidechainInBlocksOf1", 2, 2, 2, 1 }, LayoutCase { "MonoInBlocksOf1", 1, 0, 1, 1 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// A sidechain of drum hits: 50 ms bursts with digital silence between them, and before the
// first hit a faint hum that never rises above the threshold of 1e-6. Main input and
// sidechain are made whole, so that only the cut into blocks differs.
constexpr double burstSampleRate = 48000.0;
constexpr int burstRenderLength = 24000;

// The samples of the first hit: inside a block at every block size used here but 1.
constexpr int firstHits[] = { 1440, 300 };

juce::AudioBuffer<float> makeDrumHitInput (int firstHit)
{
    juce::AudioBuffer<float> input (4, burstRenderLength);
    TestSignals::fillMusicLike (input, 0, 2, 0, burstSampleRate, 0.8f);
    TestSignals::fillBursts (input, 2, 2, 0, burstSampleRate);

    for (int i = 0; i < firstHit; ++i)
    {
        input.setSample (2, i, i % 2 == 0 ? 1.0e-6f : -1.0e-6f);
        input.setSample (3, i, i % 3 == 0 ? 1.0e-6f : 0.0f);
    }

    return input;
}

// The two output channels one after the other, each block checked bit for bit against the
// reference.
std::vector<float> renderDrumHits (const juce::AudioBuffer<float>& input, int blockSize, bool listen, bool external = true)
{
    VexmoorAudioProcessor processor;
    ReferenceBlockProcessor reference (processor);
    setParameter (processor, "Sidechain Ext", external ? 1.0f : 0.0f);
    setParameter (processor, "Sidechain Listen", listen ? 1.0f : 0.0f);

    if (! prepare (processor, burstSampleRate, blockSize, Set::stereo(), Set::stereo(), Set::stereo()))
    {
        ADD_FAILURE() << "layout refused";
        return {};
    }

    reference.prepare (burstSampleRate);
    std::vector<float> left, right;

    for (int start = 0; start < burstRenderLength; start += blockSize)
    {
        const auto length = juce::jmin (blockSize, burstRenderLength - start);
        juce::AudioBuffer<float> buffer (4, length);

        for (int channel = 0; channel < 4; ++channel)
            buffer.copyFrom (channel, 0, input, channel, start, length);

        auto expected = buffer;
        process (processor, buffer);
        reference.process (expected);
        expectSameAsReference (processor, reference, buffer, expected, 2, start);

        if (testing::Test::HasFatalFailure())
            return {};

        left.insert (left.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + length);
        right.insert (right.end(), buffer.getReadPointer (1), buffer.getReadPointer (1) + length);
    }

    left.insert (left.end(), right.begin(), right.end());
    return left;
}

// The sidechain counts from its first sample above the threshold, and the ducker runs
// through the silence between hits sample by sample, so where the host cuts its blocks
// changes nothing, also in the block of the first hit, ducking or listening.
TEST (DrumHitSidechain, GivesTheSameBitsAtEveryBlockSize)
{
    const TemporaryDataFolder dataFolder;

    for (const int firstHit : firstHits)
    {
        const auto input = makeDrumHitInput (firstHit);

        for (const bool listen : { false, true })
        {
            SCOPED_TRACE (testing::Message() << (listen ? "listening" : "ducking") << ", first hit at " << firstHit);
            const auto in512 = renderDrumHits (input, 512, listen);
            ASSERT_EQ (in512.size(), size_t (2 * burstRenderLength));

            for (const int blockSize : { 1024, 333, 256, 77, 64, 1 })
            {
                const auto other = renderDrumHits (input, blockSize, listen);
                ASSERT_EQ (other.size(), in512.size()) << blockSize;

                for (const auto side : { 0, burstRenderLength })
                {
                    const auto mismatch =
                        std::mismatch (other.begin() + side, other.begin() + side + burstRenderLength, in512.begin() + side,
                                       [] (float a, float b) { return std::memcmp (&a, &b, sizeof (float)) == 0; });
                    EXPECT_EQ (mismatch.first - other.begin() - side, burstRenderLength)
                        << "blocks of " << blockSize << " differ from blocks of 512 at this sample";
                }
            }
        }
    }
}

// Listening plays the sidechain, the silence between its hits included, but only once it
// has been heard: the silent lead still plays the processed main signal.
TEST (DrumHitSidechain, ListeningPlaysTheSilenceBetweenHits)
{
    const TemporaryDataFolder dataFolder;
    const auto burstLead = firstHits[0];
    const auto input = makeDrumHitInput (burstLead);
    const auto output = renderDrumHits (input, 333, true);
    ASSERT_EQ (output.size(), size_t (2 * burstRenderLength));

    const auto burstLength = static_cast<int> (burstSampleRate * 0.05);
    float leadPeak = 0.0f;

    for (int i = 0; i < burstRenderLength; ++i)
    {
        const auto listened = 0.5f * (input.getSample (2, i) + input.getSample (3, i));

        for (const auto side : { 0, burstRenderLength })
        {
            const auto sample = output[size_t (side + i)];

            if (i < burstLead)
                leadPeak = juce::jmax (leadPeak, std::abs (sample));
            else
                ASSERT_EQ (sample, listened) << "sample " << i;
        }
    }

    EXPECT_GT (leadPeak, 0.1f) << "the main signal plays until the sidechain is first heard";
    EXPECT_EQ (input.getSample (2, burstLength + 10), 0.0f) << "the input has silence between the hits";
}

// In the block of the first hit, the samples before it are processed as with no sidechain
// at all, and listening starts at the hit's own sample.
TEST (DrumHitSidechain, ListeningStartsAtTheFirstHitSample)
{
    const TemporaryDataFolder dataFolder;

    for (const int firstHit : firstHits)
    {
        const auto input = makeDrumHitInput (firstHit);
        ASSERT_GT (std::abs (input.getSample (2, firstHit)), 1.0e-6f);

        for (const int blockSize : { 1024, 512, 77 })
        {
            SCOPED_TRACE (testing::Message() << "first hit at " << firstHit << ", blocks of " << blockSize);
            const auto listening = renderDrumHits (input, blockSize, true);
            const auto withoutSidechain = renderDrumHits (input, blockSize, true, false);
            ASSERT_EQ (listening.size(), size_t (2 * burstRenderLength));
            ASSERT_EQ (withoutSidechain.size(), listening.size());

            for (const auto side : { 0, burstRenderLength })
                for (int i = 0; i < burstRenderLength; ++i)
                {
                    const auto expected = i < firstHit ? withoutSidechain[size_t (side + i)]
                                                       : 0.5f * (input.getSample (2, i) + input.getSample (3, i));
                    ASSERT_EQ (listening[size_t (side + i)], expected) << "sample " << i;
                }
        }
    }
}
} // namespace
