#include "tests/host/LoadedPlugin.h"

#include <gtest/gtest.h>

// Hosts and automation lanes leave parameters between their steps (a switch at 0.434 reads
// off). Restoring a saved state must still give the host back every saved value exactly.
namespace
{
struct RestoreCase
{
    const char* name;
    float savedSwitches;   // the value every switch has when the state is saved
    float offGridSwitches; // a value that reads as the same switch position
    float offGridOthers;
};

const RestoreCase restoreCases[] = {
    { "SwitchesOffHostLeavesThemLow", 0.0f, 0.434158f, 0.4321f },
    { "SwitchesOffHostLeavesThemJustBelowTheMiddle", 0.0f, 0.4999f, 0.0123f },
    { "SwitchesOnHostLeavesThemHigh", 1.0f, 0.566f, 0.9876f },
    { "SwitchesOnHostLeavesThemAtTheMiddle", 1.0f, 0.5f, 0.5555f },
};

bool isSwitch (const juce::AudioProcessorParameter& parameter) { return parameter.isDiscrete() && parameter.getNumSteps() == 2; }

// The host's program parameter would switch programs; every other parameter takes part.
juce::Array<juce::AudioProcessorParameter*> restorableParameters (juce::AudioPluginInstance& instance)
{
    juce::Array<juce::AudioProcessorParameter*> result;

    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) != "Program")
            result.add (parameter);

    return result;
}

class Vst3StateRestore : public testing::TestWithParam<RestoreCase>
{
};

TEST_P (Vst3StateRestore, EveryParameterReportsTheSavedValueExactly)
{
    const auto& restoreCase = GetParam();
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);

    const auto parameters = restorableParameters (*instance);
    ASSERT_GE (parameters.size(), 15);

    // A saved state with values away from the defaults: every switch as the case says.
    for (auto* parameter : parameters)
        parameter->setValueNotifyingHost (isSwitch (*parameter) ? restoreCase.savedSwitches : 0.3f);

    // Restored once, so that the host reads back what the plug-in holds (the gains keep
    // the nearest value of their skewed steps).
    juce::MemoryBlock state;
    instance->getStateInformation (state);
    instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    juce::Array<float> saved;

    for (const auto* parameter : parameters)
        saved.add (parameter->getValue());

    for (auto* parameter : parameters)
        parameter->setValueNotifyingHost (isSwitch (*parameter) ? restoreCase.offGridSwitches : restoreCase.offGridOthers);

    instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    for (int index = 0; index < parameters.size(); ++index)
        EXPECT_EQ (parameters[index]->getValue(), saved[index]) << parameters[index]->getName (100);
}

INSTANTIATE_TEST_SUITE_P (OffGridValues, Vst3StateRestore, testing::ValuesIn (restoreCases),
                          [] (const testing::TestParamInfo<RestoreCase>& restoreCase) { return restoreCase.param.name; });
} // namespace
