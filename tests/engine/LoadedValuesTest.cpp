#include "presets/library/PresetLibrary.h"
#include "tests/engine/StateTestSupport.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

// A host or an automation lane may leave a parameter between its steps, reading as the
// value a preset then loads (a switch at 0.434 reads off). However the state comes in,
// every parameter must afterwards hold exactly the loaded value.
namespace
{
using namespace StateTestSupport;

// Switches both ways, the gains on their skewed travel, the rest anywhere.
const std::pair<const char*, const char*> loadedValues[] = {
    { "Depth", "12.3" },      { "Time", "87.6" },           { "Down Amount", "0.0" },    { "Up Amount", "100.0" },
    { "Low Level", "-11.5" }, { "Mid Level", "7.2" },       { "High Level", "3.3" },     { "Input Gain", "-42.1" },
    { "Output Gain", "9.8" }, { "Low Threshold", "-55.5" }, { "Mid Threshold", "-1.2" }, { "High Threshold", "-17.9" },
    { "Sidechain Ext", "0" }, { "Sidechain Listen", "1" },  { "Bypass", "0" },
};

// Numbers at the edges of a double's range, negative zeros and values between steps, with
// the step each loads as: one state loads them all.
struct OddValue
{
    const char* id;
    juce::String text;
    float step;
};

const OddValue oddValues[] = {
    { "Depth", "1e-400", 0.0f },           { "Time", "0." + juce::String::repeatedString ("0", 16000) + "1", 0.0f },
    { "Down Amount", "-1e-400", 0.0f },    { "Up Amount", "-0", 0.0f },
    { "Low Level", "-0.0", 0.0f },         { "Mid Level", "4.9e-324", 0.0f },
    { "High Level", "1e-300", 0.0f },      { "Input Gain", "0x1p-1074", 0.0f },
    { "Output Gain", "-4.9e-324", 0.0f },  { "Low Threshold", "-12.34", -12.3f },
    { "Mid Threshold", "1e400", -30.0f },  { "High Threshold", "-1e-400", 0.0f },
    { "Sidechain Ext", "4.9e-324", 0.0f }, { "Sidechain Listen", "0.7", 1.0f },
    { "Bypass", "1e-400", 0.0f },
};

std::vector<std::pair<juce::String, juce::String>> oddValueTexts()
{
    std::vector<std::pair<juce::String, juce::String>> texts;

    for (const auto& odd : oddValues)
        texts.emplace_back (odd.id, odd.text);

    return texts;
}

// Each parameter holds its step, and the host state saves exactly that value back.
void expectEachOddValueHeldAndSavedBack (VexmoorAudioProcessor& processor)
{
    for (const auto& odd : oddValues)
    {
        const auto held = heldOnStep (processor, odd.id, odd.step);
        EXPECT_EQ (valueOf (processor, odd.id), held) << odd.id;
        EXPECT_EQ (savedValueText (processor, odd.id), textOfHeldValue (held)) << odd.id;
    }
}

juce::String presetText (const std::vector<std::pair<juce::String, juce::String>>& values)
{
    juce::String parameters = "<Parameters>";

    for (const auto& [id, value] : values)
        parameters << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";

    return stateText ("VexmoorSettings", "Loaded", parameters + "</Parameters>");
}

struct LoadPath
{
    const char* name;
    std::function<void (VexmoorAudioProcessor& processor, const juce::File& presetFile)> load;
};

const LoadPath loadPaths[] = {
    { "HostState",
      [] (VexmoorAudioProcessor& processor, const juce::File& presetFile)
      {
          juce::MemoryBlock block;
          juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (presetFile), block);
          processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
      } },
    { "HostProgramChange", [] (VexmoorAudioProcessor& processor, const juce::File&) { processor.setCurrentProgram (0); } },
    { "PresetOpenedInTheBrowser", [] (VexmoorAudioProcessor& processor, const juce::File& presetFile)
      { PresetLibrary (processor, presetFile.getParentDirectory()).openPresetFile (presetFile); } },
    { "StatePastedInTheBrowser", [] (VexmoorAudioProcessor& processor, const juce::File& presetFile)
      { PresetLibrary (processor, presetFile.getParentDirectory()).applyStateXmlText (presetFile.loadFileAsString()); } },
};

class LoadedValues : public testing::TestWithParam<LoadPath>
{
protected:
    TemporaryDataFolder dataFolder;
    const juce::File presetFile = dataFolder.getPresetsFolder().getChildFile ("Loaded.qfpreset");

    // The preset is the only program: the factory archive stays packed.
    void writeThePreset (const std::vector<std::pair<juce::String, juce::String>>& values)
    {
        blockFactoryUnpacking (dataFolder.getPresetsFolder());
        writeText (presetFile, presetText (values));
    }
};

TEST_P (LoadedValues, EveryParameterHoldsExactlyTheLoadedValue)
{
    writeThePreset ({ std::begin (loadedValues), std::end (loadedValues) });

    VexmoorAudioProcessor processor;
    ASSERT_EQ (processor.getNumPrograms(), 1);

    for (const auto& [id, text] : loadedValues)
    {
        auto* parameter = processor.parameters.getParameter (id);
        const auto loaded = parameter->convertTo0to1 (juce::String (text).getFloatValue());
        // Off the exact value but reading as it: a switch short of the middle, the others a
        // fraction of their step away.
        const auto offset = parameter->isBoolean() ? 0.434158f : 0.00004f;
        parameter->setValueNotifyingHost (loaded < 0.5f ? loaded + offset : loaded - offset);
    }

    GetParam().load (processor, presetFile);

    EXPECT_EQ (processor.getCurrentPresetName(), "Loaded");

    for (const auto& [id, text] : loadedValues)
    {
        const auto* parameter = processor.parameters.getParameter (id);
        // The stored value on the parameter's own step, as the host saved it.
        const auto expected = parameter->convertTo0to1 (
            parameter->convertFrom0to1 (parameter->convertTo0to1 (juce::String (text).getFloatValue())));
        EXPECT_EQ (parameter->getValue(), expected) << id;
    }
}

TEST_P (LoadedValues, OddNumbersLoadAndSaveBackAsTheValueEachParameterHolds)
{
    writeThePreset (oddValueTexts());

    VexmoorAudioProcessor processor;
    ASSERT_EQ (processor.getNumPrograms(), 1);
    GetParam().load (processor, presetFile);

    expectEachOddValueHeldAndSavedBack (processor);
}

INSTANTIATE_TEST_SUITE_P (EveryLoadPath, LoadedValues, testing::ValuesIn (loadPaths),
                          [] (const testing::TestParamInfo<LoadPath>& path) { return path.param.name; });

// The default preset is read as the first instance is made, on the same way in.
TEST (DefaultPresetValues, OddNumbersLoadAndSaveBackAsTheValueEachParameterHolds)
{
    const TemporaryDataFolder dataFolder;
    const auto presets = dataFolder.getPresetsFolder();
    blockFactoryUnpacking (presets);
    writeText (presets.getChildFile ("User/Default.qfpreset"), presetText (oddValueTexts()));

    VexmoorAudioProcessor processor;

    expectEachOddValueHeldAndSavedBack (processor);
}
} // namespace
