#include "engine/processor/VexmoorAudioProcessor.h"

#include "engine/editorlink/AccentColours.h"
#include "engine/formats/AttributeText.h"
#include "engine/formats/SafeXml.h"

#include <array>
#include <utility>

namespace
{
// The five preference flags in the file's attribute order.
const std::array<std::pair<const char*, bool VexmoorAudioProcessor::*>, 5> flagAttributes { {
    { "openGLmode", &VexmoorAudioProcessor::openGLmode },
    { "toolTips", &VexmoorAudioProcessor::toolTips },
    { "animationPlayer", &VexmoorAudioProcessor::animationPlayer },
    { "glowRenderer", &VexmoorAudioProcessor::glowRenderer },
    { "outrunMode", &VexmoorAudioProcessor::outrunMode },
} };

// A resize writes the size; the settings view's SAVE the flags.
juce::StringArray sizeAttributeNames() { return { "uiWidth", "uiHeight" }; }

juce::StringArray flagAttributeNames()
{
    juce::StringArray names;
    for (const auto& [name, flag] : flagAttributes)
        names.add (name);
    return names;
}

// Next to the preset folder; none when there is no preset folder.
juce::File settingsFileFor (const juce::File& presetsFolder)
{
    if (presetsFolder == juce::File())
        return {};

    return presetsFolder.getSiblingFile ("Vexmoor_globals.txt");
}
} // namespace

// Constructing thread.
void VexmoorAudioProcessor::readGlobalSettings()
{
    const auto file = settingsFileFor (presetsFolder);

    if (file == juce::File())
        return;

    // Another instance may write it meanwhile: the writer looks again before it writes.
    if (! file.existsAsFile())
    {
        settingsWriter->writeIfMissing (file, *makeGlobalSettings());
        return;
    }

    const auto settings = qf::parseXmlFileSafely (file);

    if (settings == nullptr)
        return;

    uiWidth = qf::readDecimalInteger (settings->getStringAttribute ("uiWidth"));
    uiHeight = qf::readDecimalInteger (settings->getStringAttribute ("uiHeight"));

    for (const auto& [name, flag] : flagAttributes)
        this->*flag = qf::readFlag (settings->getStringAttribute (name));

    applyAccentColours (outrunMode);
}

// Message thread (settings view).
bool VexmoorAudioProcessor::writeGlobalSettings()
{
    const auto file = settingsFileFor (presetsFolder);
    return file != juce::File() && settingsWriter->writeAttributesNow (file, *makeGlobalSettings(), flagAttributeNames());
}

// Message thread (editor resize).
void VexmoorAudioProcessor::writeGlobalSettingsSoon()
{
    const auto file = settingsFileFor (presetsFolder);

    if (file != juce::File())
        settingsWriter->requestAttributes (file, makeGlobalSettings(), sizeAttributeNames(), settingsWriteQuietMilliseconds);
}

// Message thread or the constructing thread: the flags are theirs.
std::unique_ptr<juce::XmlElement> VexmoorAudioProcessor::makeGlobalSettings() const
{
    auto settings = std::make_unique<juce::XmlElement> ("VexmoorGlobals");
    settings->setAttribute ("uiWidth", uiWidth.load());
    settings->setAttribute ("uiHeight", uiHeight.load());

    for (const auto& [name, flag] : flagAttributes)
        settings->setAttribute (name, this->*flag ? 1 : 0);

    return settings;
}
