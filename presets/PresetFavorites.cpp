#include "presets/PresetFavorites.h"

#include "engine/SafeXml.h"
#include "presets/PresetNode.h"
#include "presets/PresetPaths.h"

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

    for (const auto* child : root->getChildIterator())
        if (child->getTagName().equalsIgnoreCase ("Favorite"))
            if (const auto entry = readEntry (child->getStringAttribute ("path")); entry.isNotEmpty())
                favorites.add (entry);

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
    root.writeTo (favoritesFile);
}

void PresetFavorites::toggleFavorite (const juce::String& presetPath)
{
    const auto entry = makeEntry (presetPath);

    if (entry.isEmpty())
        return;

    if (favorites.contains (entry))
        favorites.removeString (entry);
    else
        favorites.add (entry);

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

    for (const auto& entry : favorites)
    {
        const auto file = resolveEntry (entry);

        if (! file.existsAsFile() || ! file.hasFileExtension (".qfpreset"))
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
