#include "presets/library/PresetFavorites.h"

#include "engine/formats/SafeXml.h"
#include "engine/formats/XmlFileWriting.h"
#include "engine/platform/FileLook.h"
#include "presets/library/PresetNode.h"
#include "presets/library/PresetPaths.h"

#include <unordered_map>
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

// Whether an entry still names something to keep: a link counts without being followed,
// as it is never listed anyway; only a vanished name or a folder is dropped.
bool isPresent (const qf::platform::FileLook& look)
{
    using Kind = qf::platform::FileLook::Kind;
    return look.kind != Kind::missing && look.kind != Kind::folder;
}

// Whether no folder between the preset folder and this one is a link, so a preset in it is
// reached as the tree scan reaches it. Each folder is looked at once per listing: the
// answers are kept in known.
bool isReachedWithoutLink (const juce::File& presetsFolder, const juce::File& folder,
                           std::unordered_map<juce::String, bool>& known)
{
    juce::Array<juce::File> unknown;
    auto reached = true;

    for (auto step = folder; step != presetsFolder; step = step.getParentDirectory())
    {
        if (! step.isAChildOf (presetsFolder))
            return false;

        if (const auto found = known.find (step.getFullPathName()); found != known.end())
        {
            reached = found->second;
            break;
        }

        unknown.add (step);
    }

    // From the top down: below a link nothing more is looked at.
    for (int index = unknown.size(); --index >= 0;)
    {
        reached = reached && qf::platform::lookAt (unknown.getReference (index)).isFolder();
        known.emplace (unknown.getReference (index).getFullPathName(), reached);
    }

    return reached;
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

    // A repeated path is looked at once, and every entry once: that look decides both the
    // room it takes below the maximum and its pruning.
    std::unordered_set<juce::String> storedPaths;
    std::unordered_set<juce::String> entries;
    juce::StringArray present;

    for (const auto* child : root->getChildIterator())
    {
        if (present.size() == maximumFavorites)
            break;

        if (! child->getTagName().equalsIgnoreCase ("Favorite") ||
            ! storedPaths.insert (child->getStringAttribute ("path")).second)
            continue;

        if (const auto [entry, exists] = readEntry (child->getStringAttribute ("path"));
            entry.isNotEmpty() && entries.insert (entry).second)
        {
            favorites.add (entry);

            if (exists)
                present.add (entry);
        }
    }

    keepOnly (present);
}

void PresetFavorites::pruneFavorites()
{
    juce::StringArray present;

    for (const auto& entry : favorites)
        if (isPresent (qf::platform::lookAt (resolveEntry (entry))))
            present.add (entry);

    keepOnly (present);
}

void PresetFavorites::keepOnly (juce::StringArray& present)
{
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
    std::unordered_map<juce::String, bool> linkFreeFolders;

    for (const auto& entry : favorites)
    {
        const auto file = resolveEntry (entry);

        // Links are not followed here either, as in the tree and the host's program list:
        // a link at the name is no regular file, one above it fails the folder walk.
        if (file == juce::File() || ! file.hasFileExtension (".qfpreset") || ! listed.insert (file.getFullPathName()).second ||
            ! qf::platform::lookAt (file).isRegularFile() ||
            ! isReachedWithoutLink (presetsFolder, file.getParentDirectory(), linkFreeFolders))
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

PresetFavorites::ReadEntry PresetFavorites::readEntry (const juce::String& storedPath) const
{
    const auto entry = makeContainedEntry (storedPath);
    const auto exists = entry.isNotEmpty() && isPresent (qf::platform::lookAt (resolveEntry (entry)));
    const auto writtenOnWindows = makeContainedEntry (storedPath.replaceCharacter ('\\', juce::File::getSeparatorChar()));

    if (exists || writtenOnWindows == entry)
        return { entry, exists };

    if (isPresent (qf::platform::lookAt (resolveEntry (writtenOnWindows))))
        return { writtenOnWindows, true };

    return { entry, false };
}

juce::File PresetFavorites::resolveEntry (const juce::String& entry) const
{
    return qf::resolveContainedPath (presetsFolder, toPortablePath (entry));
}
