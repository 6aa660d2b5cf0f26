#include "engine/FactoryPresets.h"

#include "engine/PresetArchive.h"

#include <BinaryData.h>

namespace qf
{
void unpackFactoryPresets (const juce::File& presetsFolder)
{
    if (presetsFolder == juce::File() || presetsFolder.getChildFile ("Factory/Sidechained.qfpreset").exists())
        return;

    presetsFolder.createDirectory();

    juce::MemoryInputStream archive (BinaryData::Presets_zip, static_cast<size_t> (BinaryData::Presets_zipSize), false);
    extractMissingPresetFiles (archive, presetsFolder);

    if (const auto metadata = presetsFolder.getChildFile ("__MACOSX"); metadata.exists())
        metadata.deleteRecursively();
}
} // namespace qf
