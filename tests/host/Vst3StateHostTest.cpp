#include "tests/host/LoadedPlugin.h"
#include "tests/support/FactoryProgramOrder.h"
#include "tests/support/HostileInput.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <iterator>
#include <limits>

namespace
{
using LoadedPlugin::pluginStateOf;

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

namespace
{
using LoadedPlugin::withComponentState;

juce::MemoryBlock bytesOf (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }

// The largest state the plug-in can save (the longest name in the characters that take
// the most room, extreme editor sizes, extra entries that are dropped) goes back in whole.
TEST_F (Vst3State, LargestStateSavesAndLoadsAgain)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);

    const juce::String widest (juce::CharPointer_UTF8 ("\xf4\x8f\xbf\xbf"));
    const auto name = juce::String::repeatedString (widest, 4000);
    const auto junk =
        juce::String::repeatedString ("<PARAM id=\"Unknown\" value=\"" + juce::String::repeatedString ("j", 16000) + "\"/>", 50);
    const auto text = "<VexmoorSettings PresetName=\"" + name +
                      "\" Version=\"65536\" uiWidth=\"-2147483648\" uiHeight=\"-2147483648\"><Parameters>"
                      "<PARAM id=\"Depth\" value=\"12.345678901234567\"/>" +
                      junk + "</Parameters></VexmoorSettings>";

    const auto hostState = withComponentState (*instance, HostileInput::stateBlockAround (bytesOf (text)));
    instance->setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));

    const auto loaded = pluginStateOf (*instance);
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (loaded->getStringAttribute ("PresetName"), name.substring (0, 256));
    EXPECT_EQ (loaded->getIntAttribute ("uiWidth"), std::numeric_limits<int>::min());
    EXPECT_EQ (loaded->getChildByName ("Parameters")->getChildByAttribute ("id", "Unknown"), nullptr);

    juce::MemoryBlock saved;
    instance->getStateInformation (saved);
    EXPECT_LT (saved.getSize(), 16 * 1024u);

    auto restored = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    const auto restoredState = pluginStateOf (*restored);
    ASSERT_NE (restoredState, nullptr);
    EXPECT_TRUE (restoredState->isEquivalentTo (loaded.get(), false));
}

// A name that starts with a stray byte once corrupted the heap: the state is refused whole
// and the instance keeps its own.
TEST_F (Vst3State, StateWithInvalidUtf8IsRefused)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);
    const auto before = pluginStateOf (*instance);
    ASSERT_NE (before, nullptr);

    for (const char* stray : { "\x80", "\xc0", "\xe0" })
    {
        SCOPED_TRACE ((int) static_cast<unsigned char> (stray[0]));
        juce::MemoryBlock name (stray, 1);
        name.append ("Preset", 6);
        const auto block = HostileInput::stateBlockAround (HostileInput::stateDocument (name));
        const auto hostState = withComponentState (*instance, block);
        instance->setStateInformation (hostState.getData(), static_cast<int> (hostState.getSize()));

        const auto after = pluginStateOf (*instance);
        ASSERT_NE (after, nullptr);
        EXPECT_TRUE (after->isEquivalentTo (before.get(), false));
    }
}
} // namespace
