#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The favourite presets: paths relative to the preset folder, kept in the order they were
// added and stored in "favorites.xml" inside the preset folder. Message thread only.
class PresetFavorites final
{
public:
    // Far more than anyone stars by hand; it bounds what a listing reads, each preset once.
    static constexpr int maximumFavorites = 1000;

    explicit PresetFavorites (const juce::File& presetsFolder);

    // Reads the file; entries that are absolute or climb out of the preset folder are
    // dropped, repeated ones and those past the maximum are ignored, and vanished presets
    // are pruned (which rewrites the file).
    void loadFavorites();
    void pruneFavorites();
    void saveFavorites() const;

    // Both take a preset's full path; a path outside the preset folder is never a favourite.
    // Adding to a full list does nothing.
    void toggleFavorite (const juce::String& presetPath);
    bool isFavorite (const juce::String& presetPath) const;

    // The "Favorites" node with one child per favourite that is a readable preset file
    // reached without a symbolic link.
    juce::ValueTree buildFavoritesNode() const;

    const juce::StringArray& getFavorites() const noexcept { return favorites; }
    const juce::File& getFavoritesFile() const noexcept { return favoritesFile; }

private:
    struct ReadEntry
    {
        juce::String entry;
        bool exists = false;
    };

    juce::String makeEntry (const juce::String& presetPath) const;
    // A stored entry as held in memory, with the separator of the system that wrote it, and
    // whether its preset is still there.
    ReadEntry readEntry (const juce::String& storedPath) const;
    // Keeps only the present entries, in order; rewrites the file when that drops any.
    void keepOnly (juce::StringArray& present);
    juce::File resolveEntry (const juce::String& entry) const;

    const juce::File presetsFolder;
    const juce::File favoritesFile;
    juce::StringArray favorites;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetFavorites)
};
