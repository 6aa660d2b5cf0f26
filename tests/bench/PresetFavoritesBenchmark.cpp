/*
 * Times reading a favourites list holding PresetFavorites::maximumFavorites entries, with and
 * without building the Favourites node from it. The preset files and the list are written once,
 * before any timing.
 */
#include "presets/library/PresetFavorites.h"
#include "tests/support/TemporaryDataFolder.h"

#include <benchmark/benchmark.h>

// Opening the Favourites column with a full list: reading and pruning the list, then the
// node with one row per favourite, as a rebuild and a click on the Favourites row do.
namespace
{
// Each favourite points at a real preset file with a "PresetName", so pruning keeps every entry.
// Files are grouped 100 to a folder, so index 250 becomes "Bank 2/Preset 250.qfpreset". Paths are
// stored relative to the folder.
juce::File makeFullFavouritesFolder (const juce::File& folder)
{
    juce::XmlElement list ("Favorites");

    for (int index = 0; index < PresetFavorites::maximumFavorites; ++index)
    {
        const auto relative = "Bank " + juce::String (index / 100) + "/Preset " + juce::String (index) + ".qfpreset";
        const auto file = folder.getChildFile (relative);
        file.getParentDirectory().createDirectory();

        juce::XmlElement preset ("VexmoorSettings");
        preset.setAttribute ("PresetName", "Preset " + juce::String (index));
        preset.createNewChildElement ("Parameters")->createNewChildElement ("PARAM")->setAttribute ("id", "Depth");
        preset.writeTo (file);

        list.createNewChildElement ("Favorite")->setAttribute ("path", relative);
    }

    // The list is written after every file exists, and it sits in the same folder that the paths
    // are relative to.
    list.writeTo (folder.getChildFile ("favorites.xml"));
    return folder;
}

void openFavouritesColumn (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    const auto folder = makeFullFavouritesFolder (dataFolder.getPresetsFolder());
    PresetFavorites favourites (folder);

    for (auto _ : state)
    {
        // The list is reloaded in each round, so every iteration pays for the read and the prune
        // before building the node.
        favourites.loadFavorites();
        benchmark::DoNotOptimize (favourites.buildFavoritesNode().getNumChildren());
    }
}

void loadFavouritesList (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    PresetFavorites favourites (makeFullFavouritesFolder (dataFolder.getPresetsFolder()));

    for (auto _ : state)
    {
        // This case times the read alone; comparing it with openFavouritesColumn shows what
        // building the node adds.
        favourites.loadFavorites();
        benchmark::DoNotOptimize (favourites.getFavorites().size());
    }
}
} // namespace

BENCHMARK (loadFavouritesList)->Unit (benchmark::kMillisecond);
BENCHMARK (openFavouritesColumn)->Unit (benchmark::kMillisecond);
