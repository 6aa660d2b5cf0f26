/*
 * Helpers that act as a host through the plug-in's bare VST3 interfaces: the program parameter is
 * found by its program-change flag, picked by a normalized step, and an edited copy of the
 * plug-in's state is written back in JUCE's binary XML form.
 */
#include "tests/host/Vst3HostCalls.h"
#include "tests/host/Vst3ViewHost.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

using namespace Steinberg;

Vst::ParameterInfo programParameterInfo (Vst::IEditController& controller)
{
    Vst::ParameterInfo info {};

    for (int32 index = 0; index < controller.getParameterCount(); ++index)
        if (controller.getParameterInfo (index, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsProgramChange) != 0)
            return info;

    ADD_FAILURE() << "no program parameter";
    // With no program parameter, a zeroed info comes back, whose step count of zero makes
    // pickProgram's assertion fail.
    return {};
}

void pickProgram (Vst::IEditController& controller, int index)
{
    const auto program = programParameterInfo (controller);
    ASSERT_GT (program.stepCount, index);
    // The program's number becomes a fraction of the step count: index 6 of 10 steps sets 0.6.
    EXPECT_EQ (controller.setParamNormalized (program.id, index / static_cast<double> (program.stepCount)), kResultOk);
}

void restoreEditedState (Vst3ViewHost& host)
{
    auto state = host.getPluginState();
    ASSERT_NE (state, nullptr);
    auto* depth = state->getChildByName ("Parameters")->getChildByAttribute ("id", "Depth");
    ASSERT_NE (depth, nullptr);
    depth->setAttribute ("value", 12.5);
    state->setAttribute ("PresetName", "Elsewhere");

    juce::MemoryBlock componentState;
    juce::AudioProcessor::copyXmlToBinary (*state, componentState);
    EXPECT_TRUE (host.setState (componentState));
}
