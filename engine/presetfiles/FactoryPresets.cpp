#include "engine/presetfiles/FactoryPresets.h"

#include "engine/platform/FolderCreation.h"
#include "engine/presetfiles/PresetArchive.h"

#include <BinaryData.h>

#include <mutex>
#include <set>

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

// Folders whose complete set was checked for empty files by this process; guarded by the
// unpack mutex.
std::set<juce::String>& checkedFolders()
{
    static std::set<juce::String> folders;
    return folders;
}

// An empty marker was left by a write that failed, so it says nothing about the rest.
bool isMarkerPresent (const juce::File& marker) { return marker.exists() && ! isEmptyRegularFile (marker); }
} // namespace

void unpackFactoryPresets (const juce::File& presetsFolder)
{
    if (presetsFolder == juce::File())
        return;

    // Held while checking and unpacking: an instance that waited here finds the marker
    // and everything before it in place.
    const std::scoped_lock lock (unpackMutex());

    juce::MemoryInputStream archive (BinaryData::Presets_zip, static_cast<size_t> (BinaryData::Presets_zipSize), false);
    PresetArchiveOptions options;
    options.writtenLast = presenceMarker;

    // With the set in place, files the user deleted stay deleted; only empty ones, left by an
    // older writer, are mended, once per process rather than by every new instance.
    if (isMarkerPresent (presetsFolder.getChildFile (presenceMarker)))
    {
        if (checkedFolders().insert (presetsFolder.getFullPathName()).second)
        {
            options.writeMissingFiles = false;
            extractPresetArchive (archive, presetsFolder, options);
        }

        return;
    }

    // Another process may make the same folders at the same moment.
    platform::makeFolderWithParents (presetsFolder);
    extractPresetArchive (archive, presetsFolder, options);

    // A link here is removed, never followed.
    if (const auto metadata = presetsFolder.getChildFile ("__MACOSX"); metadata.exists() || metadata.isSymbolicLink())
        metadata.deleteRecursively();
}
} // namespace qf
