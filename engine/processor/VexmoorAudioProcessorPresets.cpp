#include "engine/processor/VexmoorAudioProcessor.h"

#include "engine/presetfiles/FactoryPresets.h"
#include "engine/formats/SafeXml.h"

// Constructing thread.
void VexmoorAudioProcessor::unpackFactoryPresets() { qf::unpackFactoryPresets (presetsFolder); }

// Constructing thread. A default preset with another root tag is ignored by setStateFromXml.
void VexmoorAudioProcessor::applyDefaultPreset()
{
    if (presetsFolder == juce::File())
        return;

    const auto file = presetsFolder.getChildFile ("User/Default.qfpreset");

    if (! file.existsAsFile())
        return;

    if (const auto element = qf::parseXmlFileSafely (file))
        setStateFromXml (*element, 0);
}
