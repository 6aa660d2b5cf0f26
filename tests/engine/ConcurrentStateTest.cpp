#include "tests/engine/StateTestSupport.h"
#include "tests/support/ProcessorHarness.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

// Two threads at once on one processor, as hosts and the plug-in's own windows drive it.
// These runs show their faults as crashes or under the thread sanitizer; they check only
// what holds whichever way the threads interleave.
namespace
{
using namespace StateTestSupport;

float attackFor (float time, double sampleRate)
{
    return 1.0f - std::exp (-2.2f / ((time * 9.0f + 1.0f) * static_cast<float> (sampleRate) * 0.001f));
}

TEST (ConcurrentState, SidechainTimesFollowTheRateWhilePreparesRunOnAnotherThread)
{
    const TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;
    ASSERT_TRUE (ProcessorHarness::prepare (processor, 44100.0, 256));

    constexpr double rates[] { 44100.0, 96000.0 };
    constexpr int rounds = 400;

    std::thread host (
        [&]
        {
            for (int round = 0; round < rounds; ++round)
                processor.prepareToPlay (rates[round % 2], 256);
        });

    for (int round = 0; round < rounds; ++round)
    {
        ProcessorHarness::setParameter (processor, "Time", static_cast<float> (round % 100));
        ProcessorHarness::setParameter (processor, "Depth", static_cast<float> ((round * 7) % 100));
        ASSERT_TRUE (std::isfinite (processor.duckerAttack.load()));
        ASSERT_TRUE (std::isfinite (processor.duckerRelease.load()));
    }

    host.join();

    // Once the threads are done, the times follow the last prepared rate.
    ProcessorHarness::setParameter (processor, "Time", 40.0f);
    EXPECT_NEAR (processor.duckerAttack.load(), attackFor (0.4f, rates[(rounds - 1) % 2]), 1.0e-7f);
}

TEST (ConcurrentState, StatesLoadOnTwoThreadsAtOnce)
{
    const TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;

    const juce::String depths[] { "20", "80" };
    std::vector<juce::MemoryBlock> hostStates;

    for (const auto& depth : depths)
    {
        const auto text = stateText ("VexmoorSettings", "Host " + depth, parametersXml ({ { "Depth", depth.toRawUTF8() } }));
        const auto element = juce::parseXML (text);
        ASSERT_NE (element, nullptr);
        hostStates.emplace_back();
        juce::AudioProcessor::copyXmlToBinary (*element, hostStates.back());
    }

    const auto browserState =
        juce::parseXML (stateText ("VexmoorSettings", "Browser", parametersXml ({ { "Depth", "50" } }, "PARAMETERS")));
    ASSERT_NE (browserState, nullptr);

    constexpr int rounds = 300;

    // The host's thread: states and program changes.
    std::thread host (
        [&]
        {
            for (int round = 0; round < rounds; ++round)
            {
                const auto& block = hostStates[static_cast<size_t> (round % 2)];
                processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

                if (const auto programs = processor.getNumPrograms(); programs > 0 && round % 10 == 0)
                    processor.setCurrentProgram (round % programs);
            }
        });

    // The message thread: the preset browser's loads.
    for (int round = 0; round < rounds; ++round)
        processor.setStateFromXml (*browserState, {});

    host.join();

    EXPECT_EQ (processor.parameters.copyState().getType().toString(), "Parameters");

    const auto depth = valueOf (processor, "Depth");
    EXPECT_TRUE (std::isfinite (depth));
    EXPECT_GE (depth, 0.0f);
    EXPECT_LE (depth, 100.0f);
}
} // namespace
