#include "presets/library/PresetLibrary.h"

#include "engine/formats/SafeXml.h"
#include "engine/formats/XmlFileWriting.h"
#include "presets/library/PresetNode.h"
#include "presets/library/PresetPaths.h"

#include <algorithm>

namespace
{
const juce::String presetExtension (".qfpreset");
const juce::String errorPresetName ("Error Loading Preset");

// Full path ignoring case, as on the case-insensitive systems the library was made for;
// names that differ only in case keep a fixed order.
bool comesBefore (const juce::File& a, const juce::File& b)
{
    const auto& pathA = a.getFullPathName();
    const auto& pathB = b.getFullPathName();
    const auto ignoringCase = pathA.compareIgnoreCase (pathB);
    return ignoringCase != 0 ? ignoringCase < 0 : pathA.compare (pathB) < 0;
}
} // namespace

PresetLibrary::PresetLibrary (qf_AudioProcessor& owner, const juce::File& folder)
    : processor (owner)
    , presetsFolder (folder)
    , favoriteList (folder)
{
    rebuildTree();
}

void PresetLibrary::rebuildTree()
{
    presetCount = 0;
    presetFiles.clear();

    rootNode.removeAllChildren (nullptr);
    rootNode = makePresetNode ("Presets", {}, rootNodeType, -1);

    favoriteList.loadFavorites();

    if (! favoriteList.getFavorites().isEmpty())
        rootNode.appendChild (makeFavoritesNode(), nullptr);

    scanFolder (presetsFolder, rootNode, shownFolderDepth);
    findCurrentPresetFile();
}

void PresetLibrary::findCurrentPresetFile()
{
    // A file chosen by the host or the browser stays, listed here or not.
    if (processor.getCurrentPresetFile() != juce::File())
        return;

    if (const auto index = getCurrentPosition(); index >= 0)
        processor.setCurrentPresetFile (presetFiles.getReference (index));
}

int PresetLibrary::getCurrentPosition() const
{
    // A state that came from elsewhere (a save, the host's state) is found by its name.
    if (const auto file = processor.getCurrentPresetFile(); file != juce::File())
        return presetFiles.indexOf (file);

    return indexOfFileNamed (processor.getCurrentPresetName() + presetExtension);
}

void PresetLibrary::scanFolder (const juce::File& folder, juce::ValueTree parent, int depth)
{
    auto children = folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*",
                                           juce::File::FollowSymlinks::no);
    std::sort (children.begin(), children.end(), comesBefore);

    for (const auto& child : children)
    {
        // Links are never followed, so a link back up the tree cannot loop.
        if (child.getFileName() == "__MACOSX" || child.isSymbolicLink())
            continue;

        if (child.isDirectory())
        {
            auto node = makePresetNode (child.getFileName(), child.getFullPathName(), folderNodeType, -1);

            if (depth > 0)
                scanFolder (child, node, depth - 1);

            parent.appendChild (node, nullptr);
        }
        else if (child.hasFileExtension (presetExtension))
        {
            addPresetNode (child, parent);
        }
    }
}

void PresetLibrary::addPresetNode (const juce::File& file, juce::ValueTree& parent)
{
    // Any root element is listed; loading tells a foreign one apart later.
    const auto root = qf::parseXmlFileSafely (file);

    if (root == nullptr)
        return;

    const auto info = parsePresetInfo (*root);
    parent.appendChild (makePresetNode (info.name, file.getFullPathName(), info.typeNumber, presetCount), nullptr);
    presetFiles.add (file);
    ++presetCount;
}

int PresetLibrary::findPresetIndexByFileName (const juce::String& fileName) const
{
    return juce::jmax (0, indexOfFileNamed (fileName));
}

int PresetLibrary::indexOfFileNamed (const juce::String& fileName) const
{
    for (int index = 0; index < presetFiles.size(); ++index)
        if (presetFiles.getReference (index).getFileName() == fileName)
            return index;

    return -1;
}

void PresetLibrary::openPresetFile (const juce::File& file)
{
    const auto root = qf::parseXmlFileSafely (file);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase (processor.getStateRootTag()))
    {
        processor.setCurrentPresetName (errorPresetName);
        return;
    }

    processor.setStateFromXml (*root, 0);
}

bool PresetLibrary::savePresetToFile (const juce::File& file)
{
    if (! qf::isInsideFolder (presetsFolder, file))
        return false;

    // The element carries the new name, but the processor takes it only once it is on disk,
    // so a failed save does not rename the loaded preset.
    const auto name = file.getFileNameWithoutExtension();
    juce::XmlElement state (processor.getStateRootTag());
    processor.getStateAsXml (state, std::nullopt);
    state.setAttribute ("PresetName", name);

    if (! qf::writeXmlFile (state, file))
        return false;

    // The written file is the current preset, not another one of the same name.
    processor.setCurrentPresetName (name);
    processor.setCurrentPresetFile (file);
    return true;
}

juce::String PresetLibrary::getStateAsXmlText() const
{
    juce::XmlElement state (processor.getStateRootTag());
    processor.getStateAsXml (state, std::nullopt);
    return state.toString();
}

void PresetLibrary::applyStateXmlText (const juce::String& text)
{
    if (const auto root = qf::parseXmlSafely (text))
        processor.setStateFromXml (*root, std::nullopt);
}

void PresetLibrary::stepPreset (bool next)
{
    if (presetFiles.isEmpty())
        return;

    // From no listed preset, next gives the first and previous the last.
    auto index = getCurrentPosition() + (next ? 1 : -1);

    if (next && index >= presetFiles.size())
        index = 0;
    else if (! next && index < 0)
        index = presetFiles.size() - 1;

    const auto file = presetFiles.getReference (index);
    openPresetFile (file);
    processor.setCurrentPresetFile (file);
    processor.updateHostDisplay();
}

juce::String PresetLibrary::getCurrentPresetPath() const
{
    const auto index = getCurrentPosition();
    return index >= 0 ? presetFiles.getReference (index).getFullPathName() : juce::String();
}
