#include "tests/support/ProcessorHarness.h"
#include "tests/support/ReferenceBlockProcessor.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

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
// ways, the sidechain ducking and listened to.
constexpr int samplesPerStep = 512;
constexpr int numSteps = 26;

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
    { 18, "Sidechain Listen", 0.0f },
    { 18, "Down Amount", 100.0f },
    { 20, "Output Gain", -20.0f },
    { 20, "High Level", 12.0f },
    { 22, "Time", 37.3f },
    { 22, "Depth", 0.0f },
};

void changeParametersAt (VexmoorAudioProcessor& processor, int step)
{
    for (const auto& change : parameterChanges)
        if (change.step == step)
            setParameter (processor, change.id, change.value);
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

        for (int channel = 0; channel < layout.output; ++channel)
            ASSERT_EQ (std::memcmp (buffer.getReadPointer (channel), expected.getReadPointer (channel),
                                    sizeof (float) * size_t (blockSize)),
                       0)
                << "block at " << start << ", channel " << channel;

        for (size_t b = 0; b < 3; ++b)
        {
            ASSERT_EQ (processor.bandInputLevel[b].load(), reference.bandInputLevel[b]) << "block at " << start;
            ASSERT_EQ (processor.bandGainChangeDb[b].load(), reference.bandGainChangeDb[b]) << "block at " << start;
            ASSERT_EQ (processor.bandOutputLevel[b].load(), reference.bandOutputLevel[b]) << "block at " << start;
        }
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
                     LayoutCase { "ThreeChannelsInBlocksOf77", 3, 1, 3, 77 },
                     LayoutCase { "StereoWithSidechainInBlocksOf1", 2, 2, 2, 1 }, LayoutCase { "MonoInBlocksOf1", 1, 0, 1, 1 }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
