#include "presets/library/PresetFavorites.h"

#include "engine/formats/SafeXml.h"
#include "engine/formats/XmlFileWriting.h"
#include "presets/library/PresetNode.h"
#include "presets/library/PresetPaths.h"

#include <unordered_set>

namespace
{
// Entries are held and written with the platform separator, as File::getRelativePathFrom
// gives them, so that files from earlier Windows installs stay byte for byte the same.
// Elsewhere a backslash is part of a name; loadFavorites still reads it as a separator in an
// entry that only names a preset that way, so a file moved between systems still works.
juce::String toPortablePath (const juce::String& path) { return path.replaceCharacter (juce::File::getSeparatorChar(), '/'); }

juce::String toPlatformPath (const juce::String& portablePath)
{
    return portablePath.replaceCharacter ('/', juce::File::getSeparatorChar());
}

// The stored form of a relative path, or empty when it could leave the preset folder.
juce::String makeContainedEntry (const juce::String& relativePath)
{
    const auto portable = toPortablePath (relativePath);

    if (portable.isEmpty() || ! qf::isContainedRelativePath (portable))
        return {};

    return toPlatformPath (portable);
}
} // namespace

PresetFavorites::PresetFavorites (const juce::File& folder)
    : presetsFolder (folder)
    , favoritesFile (folder == juce::File() ? juce::File() : folder.getChildFile ("favorites.xml"))
{
}

void PresetFavorites::loadFavorites()
{
    favorites.clear();

    if (! favoritesFile.existsAsFile())
        return;

    const auto root = qf::parseXmlFileSafely (favoritesFile);

    if (root == nullptr || ! root->getTagName().equalsIgnoreCase ("Favorites"))
        return;

    // A repeated path is looked at once: reading an entry asks the disk. Vanished presets
    // take no room below the maximum; the pruning drops them.
    std::unordered_set<juce::String> storedPaths;
    std::unordered_set<juce::String> entries;
    int present = 0;

    for (const auto* child : root->getChildIterator())
    {
        if (present == maximumFavorites)
            break;

        if (! child->getTagName().equalsIgnoreCase ("Favorite") ||
            ! storedPaths.insert (child->getStringAttribute ("path")).second)
            continue;

        if (const auto entry = readEntry (child->getStringAttribute ("path"));
            entry.isNotEmpty() && entries.insert (entry).second)
        {
            favorites.add (entry);
            present += resolveEntry (entry).existsAsFile() ? 1 : 0;
        }
    }

    pruneFavorites();
}

void PresetFavorites::pruneFavorites()
{
    juce::StringArray present;

    for (const auto& entry : favorites)
        if (resolveEntry (entry).existsAsFile())
            present.add (entry);

    if (present.size() < favorites.size())
    {
        favorites.swapWith (present);
        saveFavorites();
    }
}

void PresetFavorites::saveFavorites() const
{
    if (favoritesFile == juce::File())
        return;

    juce::XmlElement root ("Favorites");
    root.setAttribute ("version", "1.0");

    for (const auto& entry : favorites)
        root.createNewChildElement ("Favorite")->setAttribute ("path", entry);

    // A failed write keeps the change in memory; the next toggle tries again.
    qf::writeXmlFile (root, favoritesFile);
}

void PresetFavorites::toggleFavorite (const juce::String& presetPath)
{
    const auto entry = makeEntry (presetPath);

    if (entry.isEmpty())
        return;

    if (favorites.contains (entry))
        favorites.removeString (entry);
    else if (favorites.size() < maximumFavorites)
        favorites.add (entry);
    else
        return;

    saveFavorites();
}

bool PresetFavorites::isFavorite (const juce::String& presetPath) const
{
    const auto entry = makeEntry (presetPath);
    return entry.isNotEmpty() && favorites.contains (entry);
}

juce::ValueTree PresetFavorites::buildFavoritesNode() const
{
    auto node = makeFavoritesNode();

    // Two spellings of one path ("Sub//a" and "Sub/a") still give one row and one read.
    std::unordered_set<juce::String> listed;

    for (const auto& entry : favorites)
    {
        const auto file = resolveEntry (entry);

        // Links are not followed here either, as in the tree and the host's program list.
        if (! qf::isInsideFolder (presetsFolder, file) || file.isSymbolicLink() || ! file.existsAsFile() ||
            ! file.hasFileExtension (".qfpreset") || ! listed.insert (file.getFullPathName()).second)
            continue;

        if (const auto root = qf::parseXmlFileSafely (file))
        {
            const auto info = parsePresetInfo (*root);
            node.appendChild (makePresetNode (info.name, file.getFullPathName(), info.typeNumber, -1), nullptr);
        }
    }

    return node;
}

juce::String PresetFavorites::makeEntry (const juce::String& presetPath) const
{
    if (presetsFolder == juce::File() || ! juce::File::isAbsolutePath (presetPath))
        return {};

    return makeContainedEntry (juce::File (presetPath).getRelativePathFrom (presetsFolder));
}

juce::String PresetFavorites::readEntry (const juce::String& storedPath) const
{
    const auto entry = makeContainedEntry (storedPath);

    if (entry.isNotEmpty() && resolveEntry (entry).existsAsFile())
        return entry;

    const auto writtenOnWindows = makeContainedEntry (storedPath.replaceCharacter ('\\', juce::File::getSeparatorChar()));
    return resolveEntry (writtenOnWindows).existsAsFile() ? writtenOnWindows : entry;
}

juce::File PresetFavorites::resolveEntry (const juce::String& entry) const
{
    return qf::resolveContainedPath (presetsFolder, toPortablePath (entry));
}
