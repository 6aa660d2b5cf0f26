/*
 * Renders the same input through the built plug-in hosted as a VST3 by JUCE and as a CLAP by the
 * test host. Each case expects the two outputs to match within 1e-5. Each render sets parameters
 * from text through that format's own conversion, feeds a 220 Hz main sine and a 55 Hz sidechain
 * sine in 60 blocks of 512 frames, and collects each block's left and then right channel into one
 * vector. Each case after the first must also differ from the first by more than 1e-3, so a case
 * whose settings had no effect fails.
 */
#include "tests/clap/ClapTestHost.h"
#include "tests/host/LoadedPlugin.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr uint32_t blockSize = 512;
// 60 blocks of 512 frames give 30720 frames per channel, 0.64 s at 48 kHz.
constexpr int numBlocks = 60;

// A parameter set through its own text, so that both formats convert it the same way.
struct Setting
{
    // Matched against the parameter's name in each format: the JUCE name for VST3, the CLAP
    // parameter name for CLAP.
    const char* name;
    const char* text;
};

struct Case
{
    const char* what;
    std::vector<Setting> settings;
    // Peak of the sidechain sine; 0.0 keeps the sidechain silent.
    float sidechainAmplitude;
};

// Both renderers pass the same block positions and amplitudes, so both formats receive identical
// input.
void fillInput (StereoBuffer& input, StereoBuffer& sidechain, uint64_t position, float sidechainAmplitude)
{
    input.fillWithSine (position, sampleRate, 0.5f, 220.0);
    sidechain.fillWithSine (position, sampleRate, sidechainAmplitude, 55.0);
}

std::vector<float> renderThroughVst3 (const Case& c)
{
    auto instance = LoadedPlugin::createVst3Instance (sampleRate, static_cast<int> (blockSize));

    // An empty result makes the size assertion in the test fail instead of the render going on
    // without a plug-in.
    if (instance == nullptr)
        return {};

    juce::AudioProcessor::BusesLayout layout;
    // One main stereo input and one stereo sidechain; the four buffer channels below are main left
    // and right, then sidechain left and right.
    layout.inputBuses.add (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    // EXPECT rather than ASSERT because gtest's ASSERT macros cannot return from a function that
    // returns a vector.
    EXPECT_TRUE (instance->setBusesLayout (layout));

    for (const auto& setting : c.settings)
    {
        auto* parameter = LoadedPlugin::findParameter (*instance, setting.name);
        EXPECT_NE (parameter, nullptr) << setting.name;

        if (parameter != nullptr)
            parameter->setValueNotifyingHost (parameter->getValueForText (setting.text));
    }

    // Prepared only after the layout and parameters are set.
    instance->prepareToPlay (sampleRate, static_cast<int> (blockSize));

    std::vector<float> output;
    juce::AudioBuffer<float> buffer (4, static_cast<int> (blockSize));
    juce::MidiBuffer midi;
    StereoBuffer input (blockSize), sidechain (blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        fillInput (input, sidechain, static_cast<uint64_t> (block) * blockSize, c.sidechainAmplitude);
        buffer.copyFrom (0, 0, input.left.data(), static_cast<int> (blockSize));
        buffer.copyFrom (1, 0, input.right.data(), static_cast<int> (blockSize));
        buffer.copyFrom (2, 0, sidechain.left.data(), static_cast<int> (blockSize));
        buffer.copyFrom (3, 0, sidechain.right.data(), static_cast<int> (blockSize));

        instance->processBlock (buffer, midi);

        // Only the two main channels are collected; processBlock writes its output in place over
        // channels 0 and 1.
        for (int channel = 0; channel < 2; ++channel)
            output.insert (output.end(), buffer.getReadPointer (channel), buffer.getReadPointer (channel) + blockSize);
    }

    instance->releaseResources();
    return output;
}

std::vector<float> renderThroughClap (ClapTestHost& host, const Case& c)
{
    auto plugin = host.createPlugin();

    if (plugin == nullptr)
        return {};

    ClapInputEvents settings;

    for (const auto& setting : c.settings)
    {
        const auto id = plugin->findParameter (setting.name);
        const auto value = plugin->textToValue (id, setting.text);
        EXPECT_TRUE (value.has_value()) << setting.name;
        // value_or keeps the render going after a failed conversion, which the EXPECT above has
        // already reported.
        settings.addParameterValue (0, id, value.value_or (0.0));
    }

    // Applies the parameter events before activation, so the first processed block already runs
    // with the case's settings.
    plugin->flush (settings);

    // startProcessing follows activate; a failure of either returns empty, which the size
    // assertion then reports.
    if (! plugin->activate (sampleRate, blockSize) || ! plugin->startProcessing())
        return {};

    std::vector<float> output;
    StereoBuffer audio (blockSize), sidechain (blockSize);

    for (int block = 0; block < numBlocks; ++block)
    {
        fillInput (audio, sidechain, static_cast<uint64_t> (block) * blockSize, c.sidechainAmplitude);

        ClapTestPlugin::ProcessCall call;
        call.frames = blockSize;
        call.input = &audio;
        // Processing is in place: the output overwrites the input buffer, which fillInput refills
        // before each block.
        call.output = &audio;
        call.sidechain = &sidechain;
        call.sidechainPort = ClapTestPlugin::SidechainPort::connected;
        EXPECT_EQ (plugin->process (call), CLAP_PROCESS_CONTINUE);

        // Left and then right per block, the same order as the VST3 render, so the two vectors
        // compare index by index.
        output.insert (output.end(), audio.left.begin(), audio.left.end());
        output.insert (output.end(), audio.right.begin(), audio.right.end());
    }

    return output;
}

float largestDifference (const std::vector<float>& a, const std::vector<float>& b)
{
    float largest = 0.0f;

    // Compares only the common length; the test asserts equal sizes first.
    for (size_t i = 0; i < std::min (a.size(), b.size()); ++i)
        largest = std::max (largest, std::abs (a[i] - b[i]));

    return largest;
}

TEST (ClapVsVst3, ProcessesAlike)
{
    const TemporaryDataFolder dataFolder;
    ClapTestHost host;
    ASSERT_TRUE (host.isLoaded()) << host.getError();

    const Case cases[] {
        { "as created", {}, 0.0f },
        { "heavy compression",
          { { "Depth", "90.0" },
            { "Time", "20.0" },
            { "Down", "80.0" },
            { "Up", "70.0" },
            { "Low", "3.0" },
            { "Mid", "-2.5" },
            { "High", "1.5" },
            { "Input", "6.0" },
            { "Output", "-3.0" },
            { "Low Threshold", "-40.0" },
            { "Mid Threshold", "-25.0" },
            { "High Threshold", "-12.0" } },
          0.0f },
        { "ducked by the sidechain", { { "Sidechain Ext", "On" } }, 0.9f },
        { "listening to the sidechain", { { "Sidechain Ext", "On" }, { "Sidechain Listen", "On" } }, 0.6f },
        { "bypassed", { { "Bypass", "On" }, { "Depth", "100.0" } }, 0.0f },
    };

    // Filled from the first case, the default settings; each later case is compared against it.
    std::vector<float> asCreated;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto vst3 = renderThroughVst3 (c);
        const auto clap = renderThroughClap (host, c);

        // 2 channels × 60 blocks × 512 frames = 61440 samples.
        ASSERT_EQ (vst3.size(), static_cast<size_t> (2 * numBlocks * blockSize));
        ASSERT_EQ (clap.size(), vst3.size());
        EXPECT_LE (largestDifference (vst3, clap), 1.0e-5f);

        // Each case's settings reached the processor.
        if (asCreated.empty())
            asCreated = clap;
        else
            EXPECT_GT (largestDifference (clap, asCreated), 1.0e-3f);
    }
}
} // namespace
