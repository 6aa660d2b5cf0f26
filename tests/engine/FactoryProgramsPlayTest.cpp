#include "tests/support/FactoryProgramOrder.h"
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <string>

namespace
{
using Set = juce::AudioChannelSet;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 188;     // about two seconds
constexpr float inputLevel = 0.7f; // the benchmark's level

// The output's soft clipper ends at exactly 1, and with Bypass off in every program the
// ducker can only lower that. Four programs touch it on this signal (0.99997 at most),
// so the ceiling itself is the bound: no margin can be given above it without letting
// a gain applied after the clipper through.
constexpr float peakBound = 1.0f;

// The quietest program (Parallel Crush, Output Gain -12 dB) plays at an RMS of 0.0101,
// -40 dBFS; 10 dB below that is still far above a program that plays nothing.
constexpr float quietestRms = 0.003f;

struct ProgramOutput
{
    bool allNormalOrZero = true;
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    int64_t numSamples = 0;

    float rms() const { return static_cast<float> (std::sqrt (sumOfSquares / static_cast<double> (numSamples))); }
};

// The benchmark's music-like signal on a stereo input and its bursts on a mono sidechain,
// so that the programs with the external sidechain duck too.
ProgramOutput play (int program)
{
    VexmoorAudioProcessor processor;
    processor.setCurrentProgram (program);
    ProcessorHarness::prepare (processor, sampleRate, blockSize, Set::stereo(), Set::mono(), Set::stereo());

    ProgramOutput output;
    auto buffer = ProcessorHarness::makeBuffer (processor, blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        const auto start = int64_t (block) * blockSize;
        TestSignals::fillMusicLike (buffer, 0, 2, start, sampleRate, inputLevel);
        TestSignals::fillBursts (buffer, 2, 1, start, sampleRate);
        ProcessorHarness::process (processor, buffer);

        output.allNormalOrZero = output.allNormalOrZero && ProcessorHarness::allNormalOrZero (buffer);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
            {
                const auto sample = buffer.getSample (channel, i);
                output.peak = juce::jmax (output.peak, std::abs (sample));
                output.sumOfSquares += double (sample) * double (sample);
                ++output.numSamples;
            }
    }

    return output;
}

class FactoryProgramPlays : public testing::TestWithParam<int>
{
protected:
    TemporaryDataFolder dataFolder;
};

TEST_P (FactoryProgramPlays, FiniteAudibleAndBounded)
{
    const auto output = play (GetParam());

    EXPECT_TRUE (output.allNormalOrZero);
    EXPECT_GT (output.rms(), quietestRms);
    EXPECT_LE (output.peak, peakBound);
    RecordProperty ("peak", std::to_string (output.peak));
    RecordProperty ("rms", std::to_string (output.rms()));
}

std::string programTestName (const testing::TestParamInfo<int>& info)
{
    std::string name;

    for (const auto c : std::string (factoryProgramOrder[info.param]))
        if (std::isalnum (static_cast<unsigned char> (c)))
            name += c;

    return "Program" + name;
}

INSTANTIATE_TEST_SUITE_P (Factory, FactoryProgramPlays, testing::Range (0, static_cast<int> (std::size (factoryProgramOrder))),
                          programTestName);
} // namespace
