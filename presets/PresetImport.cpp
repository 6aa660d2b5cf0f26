#include "presets/PresetImport.h"

#include "engine/PresetArchive.h"
#include "engine/SafeXml.h"
#include "engine/platform/RegularFileStream.h"
#include "presets/PresetPaths.h"

namespace presetImport
{
namespace
{
bool importArchive (const juce::File& archive, const juce::File& targetFolder, const juce::File& presetsFolder)
{
    const auto folder = findArchiveFolder (archive, targetFolder, presetsFolder);
    if (folder == juce::File())
        return false;

    qf::PresetArchiveOptions options;
    options.replaceExistingFiles = true;

    // Refused by its size before anything is read; the check then reads only its end.
    const auto stream = qf::platform::openRegularFile (archive, options.limits.maxArchiveBytes);
    return stream != nullptr && qf::extractPresetArchive (*stream, folder, options);
}

bool importPreset (const juce::File& file, const juce::File& targetFolder, PresetLibrary& library)
{
    // The name is checked before anything is applied, so a refused file changes nothing.
    const auto target = qf::makePresetSaveTarget (library.getPresetsFolder(), targetFolder, file.getFileNameWithoutExtension());
    if (target == juce::File())
        return false;

    const auto root = qf::parseXmlFileSafely (file);
    auto& processor = library.getProcessor();

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (processor.getStateRootTag()))
        return false;

    processor.setStateFromXml (*root, std::nullopt);
    return library.savePresetToFile (target);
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
    // A leading dot would make a hidden folder the browser never shows.
    if (name.isEmpty() || name.startsWithChar ('.') || name.containsChar ('/'))
        return {};

    // A link at the folder's name would carry every entry out of the preset folder.
    const auto folder = qf::resolveContainedPath (targetFolder, name);
    return qf::isInsideFolder (presetsFolder, folder) && ! folder.isSymbolicLink() ? folder : juce::File();
}

bool importFile (const juce::File& file, const juce::File& targetFolder, PresetLibrary& library)
{
    const auto extension = file.getFileExtension();

    if (extension == ".zip" || extension == ".ZIP")
        return importArchive (file, targetFolder, library.getPresetsFolder());

    if (extension == ".qfpreset")
        return importPreset (file, targetFolder, library);

    return false;
}
} // namespace presetImport
