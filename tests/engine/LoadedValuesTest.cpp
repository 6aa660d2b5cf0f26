#include "presets/library/PresetLibrary.h"
#include "tests/engine/StateTestSupport.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <functional>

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

juce::String presetText()
{
    juce::String parameters = "<Parameters>";

    for (const auto& [id, value] : loadedValues)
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
};

TEST_P (LoadedValues, EveryParameterHoldsExactlyTheLoadedValue)
{
    // The only program: the factory archive stays packed.
    const auto presets = dataFolder.getPresetsFolder();
    blockFactoryUnpacking (presets);
    const auto presetFile = presets.getChildFile ("Loaded.qfpreset");
    writeText (presetFile, presetText());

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

INSTANTIATE_TEST_SUITE_P (EveryLoadPath, LoadedValues, testing::ValuesIn (loadPaths),
                          [] (const testing::TestParamInfo<LoadPath>& path) { return path.param.name; });
} // namespace
