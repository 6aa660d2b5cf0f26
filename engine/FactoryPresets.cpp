#include "engine/FactoryPresets.h"

#include "engine/PresetArchive.h"

#include <BinaryData.h>

#include <mutex>

namespace qf
{
namespace
{
const juce::String presenceMarker { "Factory/Sidechained.qfpreset" };

std::mutex& unpackMutex()
{
    static std::mutex mutex;
    return mutex;
}
} // namespace

void unpackFactoryPresets (const juce::File& presetsFolder)
{
    if (presetsFolder == juce::File())
        return;

    // Held while checking and unpacking: an instance that waited here finds the marker
    // and everything before it in place.
    const std::scoped_lock lock (unpackMutex());

    if (presetsFolder.getChildFile (presenceMarker).exists())
        return;

    presetsFolder.createDirectory();

    juce::MemoryInputStream archive (BinaryData::Presets_zip, static_cast<size_t> (BinaryData::Presets_zipSize), false);
    extractMissingPresetFiles (archive, presetsFolder, presenceMarker);

    // A link here is removed, never followed.
    if (const auto metadata = presetsFolder.getChildFile ("__MACOSX"); metadata.exists() || metadata.isSymbolicLink())
        metadata.deleteRecursively();
}
} // namespace qf
