#include "tests/host/LoadedPlugin.h"

#include <gtest/gtest.h>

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
    ASSERT_GE (hosted.size(), 15);

    for (int index = 0; index < 15; ++index)
    {
        const auto& e = expected[index];
        SCOPED_TRACE (e.name);
        auto* parameter = hosted[index];
        EXPECT_EQ (parameter->getName (100), e.name);
        EXPECT_EQ (parameter->getLabel(), e.label);
        EXPECT_EQ (parameter->getText (parameter->getDefaultValue(), 100), e.defaultText);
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
    const Case cases[] = {
        { Set::stereo(), Set::disabled(), Set::stereo(), true },   { Set::mono(), Set::disabled(), Set::mono(), true },
        { Set::mono(), Set::disabled(), Set::stereo(), true },     { Set::stereo(), Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::stereo(), true },     { Set::stereo(), Set::disabled(), Set::mono(), false },
        { Set::stereo(), Set::createLCR(), Set::stereo(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.in.getDescription() + " / " + c.sidechain.getDescription() + " -> " + c.out.getDescription());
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

    juce::AudioBuffer<float> buffer (instance->getTotalNumInputChannels(), 512);
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, 0.25f * std::sin (0.05f * static_cast<float> (i)));

    juce::MidiBuffer midi;
    instance->processBlock (buffer, midi);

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
    juce::Random random (7);

    for (const float extreme : { 0.0f, 1.0f })
        for (const double rate : { 8000.0, 48000.0, 384000.0 })
        {
            SCOPED_TRACE (juce::String (extreme) + " at " + juce::String (rate));
            auto instance = LoadedPlugin::createVst3Instance (rate, 4096);
            ASSERT_NE (instance, nullptr);

            for (int index = 0; index < 15; ++index)
                instance->getParameters()[index]->setValueNotifyingHost (extreme);

            LoadedPlugin::findParameter (*instance, "Sidechain Ext")->setValueNotifyingHost (1.0f);
            LoadedPlugin::findParameter (*instance, "Sidechain Listen")->setValueNotifyingHost (0.0f);
            LoadedPlugin::findParameter (*instance, "Bypass")->setValueNotifyingHost (0.0f);

            auto layout = instance->getBusesLayout();
            layout.inputBuses.set (1, juce::AudioChannelSet::stereo());
            ASSERT_TRUE (instance->setBusesLayout (layout));
            instance->prepareToPlay (rate, 4096);

            int64_t position = 0;

            for (const int size : { 1, 7, 64, 4096, random.nextInt ({ 1, 4097 }), random.nextInt ({ 1, 4097 }) })
            {
                juce::AudioBuffer<float> buffer (instance->getTotalNumInputChannels(), size);

                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    for (int i = 0; i < size; ++i)
                        buffer.setSample (
                            channel, i,
                            3.0f * std::sin (0.01f * static_cast<float> (position + i) * static_cast<float> (channel + 1)));

                juce::MidiBuffer midi;
                instance->processBlock (buffer, midi);
                position += size;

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
    for (const bool reset : { false, true })
    {
        SCOPED_TRACE (reset ? "reset" : "played on");
        auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
        ASSERT_NE (instance, nullptr);

        LoadedPlugin::findParameter (*instance, "Sidechain Ext")->setValueNotifyingHost (1.0f);
        LoadedPlugin::findParameter (*instance, "Sidechain Listen")->setValueNotifyingHost (1.0f);

        auto layout = instance->getBusesLayout();
        layout.inputBuses.set (1, juce::AudioChannelSet::stereo());
        ASSERT_TRUE (instance->setBusesLayout (layout));
        instance->prepareToPlay (48000.0, 512);

        juce::MidiBuffer midi;

        for (const float sidechainLevel : { 0.9f, 0.0f })
        {
            if (sidechainLevel == 0.0f && reset)
                instance->reset();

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
