/*
 * Loads the built plug-in as a VST3 through LoadedPlugin and checks what a host sees of it: its
 * description, its fifteen parameters with their names, units and default texts, the bus layouts
 * it accepts, and finite output from processing. The later tests switch the sidechain to an
 * external stereo bus. They then feed blocks whose sidechain is loud or silent, and compare the
 * output with and without a reset, at extreme settings, and across block sizes. Each test makes
 * its own instance, prepares it before processing and releases its resources at the end.
 */
#include "tests/host/LoadedPlugin.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
TEST (Vst3Host, DescribesVexmoor)
{
    const auto description = LoadedPlugin::describeVst3();

    EXPECT_EQ (description.name, "Vexmoor");
    EXPECT_EQ (description.manufacturerName, "Quillfen, Inc.");
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.category, "Fx");
    EXPECT_FALSE (description.isInstrument);
}

TEST (Vst3Host, OffersTheFifteenParametersWithTheirTexts)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);

    struct Expected
    {
        const char* name;
        const char* label;
        const char* defaultText;
    };
    const Expected expected[] = {
        { "Depth", "%", "50.0" },
        { "Time", "%", "50.0" },
        { "Down", "%", "50.0" },
        { "Up", "%", "50.0" },
        { "Low", "dB", "0.0" },
        { "Mid", "dB", "0.0" },
        { "High", "dB", "0.0" },
        { "Input", "dB", "0.0" },
        { "Output", "dB", "0.0" },
        { "Low Threshold", "dB", "-30.0" },
        { "Mid Threshold", "dB", "-30.0" },
        { "High Threshold", "dB", "-30.0" },
        { "Sidechain Ext", "", "Off" },
        { "Sidechain Listen", "", "Off" },
        { "Bypass", "", "Off" },
    };

    const auto& hosted = instance->getParameters();
    // The host may list more parameters than these, so only the first fifteen, in this order, are
    // compared; the ASSERT keeps the indexing below in range.
    ASSERT_GE (hosted.size(), 15);

    for (int index = 0; index < 15; ++index)
    {
        const auto& e = expected[index];
        SCOPED_TRACE (e.name);
        auto* parameter = hosted[index];
        EXPECT_EQ (parameter->getName (100), e.name);
        EXPECT_EQ (parameter->getLabel(), e.label);
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 100), e.defaultText);
        // Every parameter but Sidechain Listen is expected to be automatable.
        EXPECT_EQ (parameter->isAutomatable(), juce::String (e.name) != "Sidechain Listen");
    }

    // The "Bypass" parameter is an ordinary one, not the host's bypass control.
    auto* hostBypass = instance->getBypassParameter();
    EXPECT_NE (hostBypass, LoadedPlugin::findParameter (*instance, "Bypass"));
}

TEST (Vst3Host, AcceptsOnlyTheSupportedBusLayouts)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);

    using Set = juce::AudioChannelSet;
    struct Case
    {
        Set in, sidechain, out;
        bool accepted;
    };
    // Each case is main input, sidechain, output. Mono or stereo main input to the same or a wider
    // output, with a disabled, mono or stereo sidechain, is accepted. Stereo to mono, or a
    // three-channel sidechain, is refused.
    const Case cases[] = {
        { Set::stereo(), Set::disabled(), Set::stereo(), true },   { Set::mono(), Set::disabled(), Set::mono(), true },
        { Set::mono(), Set::disabled(), Set::stereo(), true },     { Set::stereo(), Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::stereo(), true },     { Set::stereo(), Set::disabled(), Set::mono(), false },
        { Set::stereo(), Set::createLCR(), Set::stereo(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.in.getDescription() + " / " + c.sidechain.getDescription() + " -> " + c.out.getDescription());
        // Two input buses are always given, the second being the sidechain, even when it is
        // disabled.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.inputBuses.add (c.sidechain);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (instance->checkBusesLayoutSupported (layout), c.accepted);
    }
}

TEST (Vst3Host, ProcessesABlock)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);

    instance->prepareToPlay (48000.0, 512);

    // One buffer channel for each input channel the instance reports, all filled with the same
    // 0.25 sine.
    juce::AudioBuffer<float> buffer (instance->getTotalNumInputChannels(), 512);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, 0.25f * std::sin (0.05f * static_cast<float> (i)));

    juce::MidiBuffer midi;
    instance->processBlock (buffer, midi);

    // Only finiteness is checked here, not the output level.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));

    instance->releaseResources();
}
} // namespace

namespace
{
// Every hosted parameter at its lowest or highest normalised value, the sidechain on.
TEST (Vst3Host, OutputStaysFiniteAtExtremesRatesAndBlockSizes)
{
    // A fixed seed, so the two random block sizes are the same on every run.
    juce::Random random (7);

    for (const float extreme : { 0.0f, 1.0f })
        for (const double rate : { 8000.0, 48000.0, 384000.0 })
        {
            SCOPED_TRACE (juce::String (extreme) + " at " + juce::String (rate));
            // A fresh instance for each extreme and rate, prepared for blocks of up to 4096.
            auto instance = LoadedPlugin::createVst3Instance (rate, 4096);
            ASSERT_NE (instance, nullptr);

            // All fifteen parameters go to the extreme first; the three lines below then override
            // the switches, so the external sidechain is on while listening and bypass stay off.
            for (int index = 0; index < 15; ++index)
                instance->getParameters()[index]->setValueNotifyingHost (extreme);

            LoadedPlugin::findParameter (*instance, "Sidechain Ext")->setValueNotifyingHost (1.0f);
            LoadedPlugin::findParameter (*instance, "Sidechain Listen")->setValueNotifyingHost (0.0f);
            LoadedPlugin::findParameter (*instance, "Bypass")->setValueNotifyingHost (0.0f);

            auto layout = instance->getBusesLayout();
            // Bus 1 is the sidechain; making it stereo gives the buffer four input channels.
            layout.inputBuses.set (1, juce::AudioChannelSet::stereo());
            ASSERT_TRUE (instance->setBusesLayout (layout));
            instance->prepareToPlay (rate, 4096);

            int64_t position = 0;

            // Sizes run from a single sample up to the prepared maximum; nextInt ({ 1, 4097 })
            // picks from 1 to 4096, since the range's end is excluded.
            for (const int size : { 1, 7, 64, 4096, random.nextInt ({ 1, 4097 }), random.nextInt ({ 1, 4097 }) })
            {
                juce::AudioBuffer<float> buffer (instance->getTotalNumInputChannels(), size);

                // The input has amplitude 3, well over full scale, with a different frequency per
                // channel; position keeps each sine continuous across blocks.
                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    for (int i = 0; i < size; ++i)
                        buffer.setSample (
                            channel, i,
                            3.0f * std::sin (0.01f * static_cast<float> (position + i) * static_cast<float> (channel + 1)));

                juce::MidiBuffer midi;
                instance->processBlock (buffer, midi);
                position += size;

                // Only the two output channels are checked; accepting just FP_NORMAL or FP_ZERO
                // also rules out NaN, infinity and denormals.
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < size; ++i)
                    {
                        const auto kind = std::fpclassify (buffer.getSample (channel, i));
                        ASSERT_TRUE (kind == FP_NORMAL || kind == FP_ZERO) << "block of " << size << ", sample " << i;
                    }
            }

            instance->releaseResources();
        }
}
} // namespace

namespace
{
// A sidechain heard once keeps counting when silent, so listening plays its silence,
// until the host resets the plug-in (JUCE's host: setProcessing off, setActive off and on).
TEST (Vst3Host, ResetForgetsTheHeardSidechain)
{
    // The same run happens twice: once playing on after the sidechain falls silent, and once
    // resetting before the silent block.
    for (const bool reset : { false, true })
    {
        SCOPED_TRACE (reset ? "reset" : "played on");
        auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
        ASSERT_NE (instance, nullptr);

        // Listening sends the sidechain to the output, so a silent sidechain that is still counted
        // gives silent output.
        LoadedPlugin::findParameter (*instance, "Sidechain Ext")->setValueNotifyingHost (1.0f);
        LoadedPlugin::findParameter (*instance, "Sidechain Listen")->setValueNotifyingHost (1.0f);

        auto layout = instance->getBusesLayout();
        layout.inputBuses.set (1, juce::AudioChannelSet::stereo());
        ASSERT_TRUE (instance->setBusesLayout (layout));
        instance->prepareToPlay (48000.0, 512);

        juce::MidiBuffer midi;

        for (const float sidechainLevel : { 0.9f, 0.0f })
        {
            // The reset comes between the loud block and the silent one, which is the moment the
            // two runs differ.
            if (sidechainLevel == 0.0f && reset)
                instance->reset();

            // Channels 0 and 1 carry the main input, 2 and 3 the sidechain; the first block has a
            // 0.9 sidechain, the second a silent one.
            juce::AudioBuffer<float> buffer (4, 512);

            for (int i = 0; i < buffer.getNumSamples(); ++i)
            {
                const auto phase = 0.05f * static_cast<float> (i);
                buffer.setSample (0, i, 0.25f * std::sin (phase));
                buffer.setSample (1, i, 0.25f * std::cos (phase));
                buffer.setSample (2, i, sidechainLevel * std::sin (0.01f * phase));
                buffer.setSample (3, i, sidechainLevel * std::cos (0.01f * phase));
            }

            instance->processBlock (buffer, midi);

            // Only the silent-sidechain block is checked: after a reset the main signal comes
            // through, otherwise both output channels are exactly zero.
            if (sidechainLevel == 0.0f)
            {
                if (reset)
                    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.01f) << "the main signal plays";
                else
                    EXPECT_EQ (buffer.getMagnitude (0, 0, 512) + buffer.getMagnitude (1, 0, 512), 0.0f);
            }
        }

        instance->releaseResources();
    }
}
} // namespace

namespace
{
// The output's first channel while listening to a sidechain that is digitally silent before
// the given sample, in blocks of the given size.
std::vector<float> listenToALateSidechain (int blockSize, int firstHit, int length)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, blockSize);

    // ADD_FAILURE rather than ASSERT, since this helper returns a value; the empty result then
    // fails the size checks in the caller.
    if (instance == nullptr)
    {
        ADD_FAILURE() << "cannot load the plug-in";
        return {};
    }

    LoadedPlugin::findParameter (*instance, "Sidechain Ext")->setValueNotifyingHost (1.0f);
    LoadedPlugin::findParameter (*instance, "Sidechain Listen")->setValueNotifyingHost (1.0f);

    auto layout = instance->getBusesLayout();
    layout.inputBuses.set (1, juce::AudioChannelSet::stereo());
    EXPECT_TRUE (instance->setBusesLayout (layout));
    instance->prepareToPlay (48000.0, blockSize);

    juce::MidiBuffer midi;
    std::vector<float> output;

    // The output holds whole blocks, so its size is length rounded up to a multiple of blockSize;
    // 4096 splits evenly into both 256 and 1024.
    for (int start = 0; start < length; start += blockSize)
    {
        juce::AudioBuffer<float> buffer (4, blockSize);

        for (int i = 0; i < blockSize; ++i)
        {
            const auto phase = 0.05f * static_cast<float> (start + i);
            // The sidechain switches on at an absolute sample index: firstHit 300 falls at sample
            // 300 of the first 1024 block, but at sample 44 of the second 256 block.
            const auto sidechainLevel = start + i < firstHit ? 0.0f : 0.9f;
            buffer.setSample (0, i, 0.25f * std::sin (phase));
            buffer.setSample (1, i, 0.25f * std::cos (phase));
            buffer.setSample (2, i, sidechainLevel * std::sin (0.3f * phase));
            buffer.setSample (3, i, sidechainLevel * std::cos (0.3f * phase));
        }

        instance->processBlock (buffer, midi);
        // Only the first output channel is kept.
        output.insert (output.end(), buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize);
    }

    instance->releaseResources();
    return output;
}

// The sidechain counts from its first sample above the threshold, not from the start of
// the block holding it: before that sample the main signal plays, from it the sidechain,
// whatever the host's block size.
TEST (Vst3Host, ListeningStartsAtTheFirstSidechainSampleAtEveryBlockSize)
{
    constexpr int firstHit = 300;
    constexpr int length = 4096;
    // The same input in blocks of 1024 and 256, so firstHit lands inside a block in both runs.
    const auto in1024 = listenToALateSidechain (1024, firstHit, length);
    const auto in256 = listenToALateSidechain (256, firstHit, length);
    ASSERT_EQ (in1024.size(), size_t (length));
    ASSERT_EQ (in256.size(), in1024.size());

    // std::mismatch gives the first index where the two runs differ; a result equal to length
    // means none, so block size changes nothing.
    const auto firstDifference = std::mismatch (in256.begin(), in256.end(), in1024.begin()).first - in256.begin();
    EXPECT_EQ (firstDifference, length) << "the first sample where blocks of 256 and 1024 differ";

    // The loudest sample before firstHit must exceed 0.1, which shows the 0.25 main signal played
    // there.
    const auto leadPeak = std::abs (*std::max_element (in1024.begin(), in1024.begin() + firstHit,
                                                       [] (float a, float b) { return std::abs (a) < std::abs (b); }));
    EXPECT_GT (leadPeak, 0.1f) << "the main signal plays until the first sidechain sample";

    for (int i = firstHit; i < length; ++i)
    {
        // From firstHit on, the first output channel must equal the mean of the two 0.9 sidechain
        // channels exactly; phase is built in the same float order as in the helper, so the exact
        // equality can hold.
        const auto phase = 0.3f * (0.05f * static_cast<float> (i));
        ASSERT_EQ (in1024[size_t (i)], 0.5f * (0.9f * std::sin (phase) + 0.9f * std::cos (phase))) << "sample " << i;
    }
}
} // namespace
