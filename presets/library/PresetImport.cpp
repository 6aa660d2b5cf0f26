#include "presets/library/PresetImport.h"

#include "engine/presetfiles/PresetArchive.h"
#include "engine/formats/SafeXml.h"
#include "engine/platform/RegularFileStream.h"
#include "presets/library/PresetPaths.h"

namespace presetImport
{
namespace
{
// How many folders lie between the preset folder and the folder inside it.
int depthBelow (const juce::File& presetsFolder, juce::File folder)
{
    int depth = 0;

    for (; folder != presetsFolder && folder.getParentDirectory() != folder; folder = folder.getParentDirectory())
        ++depth;

    return depth;
}

ImportResult importArchive (const juce::File& archive, const juce::File& targetFolder, const juce::File& presetsFolder)
{
    if (! qf::platform::isUsableFileName (archive.getFileNameWithoutExtension(), qf::platform::getSystemFileNameRules()))
        return ImportResult::unusableName;

    const auto folder = findArchiveFolder (archive, targetFolder, presetsFolder);
    if (folder == juce::File())
        return ImportResult::failed;

    qf::PresetArchiveOptions options;
    options.replaceExistingFiles = true;
    // Presets the browser would not show are refused rather than written out of sight.
    options.maxFolderDepth = PresetLibrary::shownFolderDepth - depthBelow (presetsFolder, folder);

    // Refused by its size before anything is read; the check then reads only its end.
    const auto stream = qf::platform::openRegularFile (archive, options.limits.maxArchiveBytes);
    return stream != nullptr && qf::extractPresetArchive (*stream, folder, options) ? ImportResult::imported
                                                                                    : ImportResult::failed;
}

ImportResult importPreset (const juce::File& file, const juce::File& targetFolder, PresetLibrary& library)
{
    // The name is checked before anything is applied, so a refused file changes nothing.
    const auto name = file.getFileNameWithoutExtension();
    if (! qf::isUsablePresetName (name, qf::platform::getSystemFileNameRules()))
        return ImportResult::unusableName;

    const auto target = qf::makePresetSaveTarget (library.getPresetsFolder(), targetFolder, name);
    if (target == juce::File())
        return ImportResult::failed;

    const auto root = qf::parseXmlFileSafely (file);
    auto& processor = library.getProcessor();

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (processor.getStateRootTag()))
        return ImportResult::failed;

    processor.setStateFromXml (*root, std::nullopt);
    return library.savePresetToFile (target) ? ImportResult::imported : ImportResult::failed;
}
} // namespace

juce::File findTargetFolder (const juce::String& selectedPath, const juce::File& presetsFolder)
{
    if (selectedPath.isEmpty())
        return presetsFolder;

    const juce::File selected (selectedPath);
    return selected.isDirectory() ? selected : selected.getParentDirectory();
}

juce::File findArchiveFolder (const juce::File& archive, const juce::File& targetFolder, const juce::File& presetsFolder)
{
    const auto name = archive.getFileNameWithoutExtension();
    if (! qf::platform::isUsableFileName (name, qf::platform::getSystemFileNameRules()))
        return {};

    // A link at the folder's name would carry every entry out of the preset folder.
    const auto folder = qf::resolveContainedPath (targetFolder, name);
    return qf::isInsideFolder (presetsFolder, folder) && ! folder.isSymbolicLink() ? folder : juce::File();
}

ImportResult importFile (const juce::File& file, const juce::File& targetFolder, PresetLibrary& library)
{
    const auto extension = file.getFileExtension();

    if (extension == ".zip" || extension == ".ZIP")
        return importArchive (file, targetFolder, library.getPresetsFolder());

    if (extension == ".qfpreset")
        return importPreset (file, targetFolder, library);

    return ImportResult::failed;
}
} // namespace presetImport
