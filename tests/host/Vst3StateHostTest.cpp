#include "tests/host/LoadedPlugin.h"
#include "tests/support/FactoryProgramOrder.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <iterator>

namespace
{
// The plug-in's own state element, as stored inside the hosted VST3 state (the
// component's state, base64 text in the host's XML wrapper).
std::unique_ptr<juce::XmlElement> pluginStateOf (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState;
    instance.getStateInformation (hostState);

    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));

    if (wrapper == nullptr)
        return nullptr;

    const auto* component = wrapper->getChildByName ("IComponent");

    if (component == nullptr)
        return nullptr;

    juce::MemoryBlock componentState;

    if (! componentState.fromBase64Encoding (component->getAllSubText()))
        return nullptr;

    return juce::AudioProcessor::getXmlFromBinary (componentState.getData(), static_cast<int> (componentState.getSize()));
}

class Vst3State : public testing::Test
{
protected:
    TemporaryDataFolder dataFolder;
};

TEST_F (Vst3State, HostSeesThePresetFilesAsPrograms)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);

    ASSERT_EQ (instance->getNumPrograms(), static_cast<int> (std::size (factoryProgramOrder)));

    for (int index = 0; index < instance->getNumPrograms(); ++index)
        EXPECT_EQ (instance->getProgramName (index), factoryProgramOrder[index]);
}

// Program 0 is already the current program of a fresh instance, so a change to it would
// not reach the plug-in; program 2 does.
TEST_F (Vst3State, ProgramChangeFromTheHostLoadsThePreset)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);

    instance->setCurrentProgram (2);

    const auto state = pluginStateOf (*instance);
    ASSERT_NE (state, nullptr);
    EXPECT_EQ (state->getStringAttribute ("PresetName"), "03 Squished And Crispy");

    const auto* time = state->getChildByName ("Parameters")->getChildByAttribute ("id", "Time");
    ASSERT_NE (time, nullptr);
    EXPECT_NEAR (time->getDoubleAttribute ("value"), 60.3, 1.0e-3);
}

TEST_F (Vst3State, SavedStateRestoresIntoAFreshInstance)
{
    auto original = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (original, nullptr);

    // Reading the state hands the queued program change to the plug-in before the
    // parameters below are set.
    original->setCurrentProgram (4);
    ASSERT_NE (pluginStateOf (*original), nullptr);

    // Every third parameter on a value of its 0.1 grid.
    const std::pair<int, float> changes[] = { { 0, 0.1f }, { 3, 0.25f }, { 6, 0.4f }, { 9, 0.55f }, { 12, 1.0f } };

    for (const auto& [index, value] : changes)
        original->getParameters()[index]->setValueNotifyingHost (value);

    const auto saved = pluginStateOf (*original);
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getStringAttribute ("PresetName"), "05 ChunkThumper");

    juce::MemoryBlock hostState;
    original->getStateInformation (hostState);

    auto restored = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (restored, nullptr);

    const auto fresh = pluginStateOf (*restored);
    ASSERT_NE (fresh, nullptr);
    ASSERT_FALSE (fresh->isEquivalentTo (saved.get(), false));

    restored->setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));

    // The whole element: all fifteen values, the preset name and the editor size.
    const auto restoredState = pluginStateOf (*restored);
    ASSERT_NE (restoredState, nullptr);
    EXPECT_TRUE (restoredState->isEquivalentTo (saved.get(), false));
    EXPECT_EQ (restoredState->getStringAttribute ("PresetName"), "05 ChunkThumper");

    for (const auto& [index, value] : changes)
        EXPECT_NEAR (restored->getParameters()[index]->getValue(), value, 1.0e-4f) << index;
}
} // namespace
