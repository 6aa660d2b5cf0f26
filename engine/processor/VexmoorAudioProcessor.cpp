/*
 * Builds the processor with a stereo main input and output and an optional stereo sidechain input,
 * and creates the parameter tree. It registers itself as listener for every table parameter, so
 * each change reaches parameterChanged; the destructor removes the same listeners. Construction
 * then sets the accent colours and the preset name, finds the preset folder, unpacks factory
 * presets, sweeps stale temporaries, applies the default preset, reads the global settings and
 * scans the folder.
 */
#include "engine/processor/VexmoorAudioProcessor.h"

#include "editor/VexmoorAudioProcessorEditor.h"

#include "engine/editorlink/AccentColours.h"
#include "engine/platform/PlatformFolders.h"

VexmoorAudioProcessor::VexmoorAudioProcessor()
    : qf_AudioProcessor (BusesProperties()
                             .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                             .withInput ("Sidechain", juce::AudioChannelSet::stereo(), false)
                             .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    , parameters (*this, nullptr, parametersStateType, createParameterLayout())
{
    accentColourPrimary.set (juce::Colour::fromString ("FF3fadae"));
    accentColourSecondary.set (juce::Colour::fromString ("FFC24444"));

    stateRootTag = "VexmoorSettings";
    setCurrentPresetName ("- Init -");
    currentProgramIndex = 0;

    // Registered before the preset steps below, so any parameter change they make already reaches
    // parameterChanged.
    for (const auto& entry : parameterIdTable)
        parameters.addParameterListener (entry.id, this);

    // Without a machine data folder the preset folder stays empty, and the settings file is then
    // neither read nor written.
    if (const auto dataFolder = qf::platform::getMachineDataFolder(); dataFolder != juce::File())
        presetsFolder = dataFolder.getChildFile ("Quillfen/Vexmoor/Presets");

    unpackFactoryPresets();
    temporarySweeper->sweepOnce (presetsFolder);
    applyDefaultPreset();
    readGlobalSettings();
    scanProgramFolder (presetsFolder);
}

VexmoorAudioProcessor::~VexmoorAudioProcessor()
{
    for (const auto& entry : parameterIdTable)
        parameters.removeParameterListener (entry.id, this);
}

juce::AudioProcessorEditor* VexmoorAudioProcessor::createEditor() { return new VexmoorAudioProcessorEditor (*this, parameters); }

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new VexmoorAudioProcessor(); }
