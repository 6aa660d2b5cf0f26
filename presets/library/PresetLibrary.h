#pragma once

#include "engine/presetfiles/PresetFolderDepth.h"
#include "engine/processor/qf_AudioProcessor.h"
#include "presets/library/PresetFavorites.h"

// The preset browser's model: the tree of folders, presets and favourites built from the
// preset folder, the flat list of preset files in tree order, loading, saving and stepping
// through them, and the state as XML text. The browser panel owns one and adds its columns
// around rebuildTree. Message thread only.
class PresetLibrary final
{
public:
    // Folders below the preset folder whose presets the tree lists (and the columns show).
    static constexpr int shownFolderDepth = qf::shownPresetFolderDepth;

    // Reads the favourites and builds the tree.
    PresetLibrary (qf_AudioProcessor& processor, const juce::File& presetsFolder);

    // Rebuilds the tree from disk after the folder may have changed. When the processor's
    // state comes from no chosen file, the first listed file named after the preset
    // becomes its file.
    void rebuildTree();

    // Position in the list of the processor's current preset file, or without one, of the
    // first file named after the preset; -1 when it is not listed. The host's program index
    // is never one: the two lists meet only by file.
    int getCurrentPosition() const;

    // Position of the first preset file in tree order with exactly this file name; 0 when
    // none matches.
    int findPresetIndexByFileName (const juce::String& fileName) const;

    // Loads a preset file into the processor; a file that is unreadable or carries another
    // root names the preset "Error Loading Preset" and leaves the parameters alone. The
    // caller updates the index and the host.
    void openPresetFile (const juce::File& file);

    // Writes the current state under the file's base name; true when written. Refuses files
    // outside the preset folder. The preset name changes only when the write succeeds.
    bool savePresetToFile (const juce::File& file);

    juce::String getStateAsXmlText() const;

    // Applies text carrying the state element; anything else changes nothing.
    void applyStateXmlText (const juce::String& text);

    // Loads the next or previous preset of the list, wrapping around, and tells the host.
    void stepPreset (bool next);

    // Full path of the current preset, or empty when it is not listed.
    juce::String getCurrentPresetPath() const;

    const juce::ValueTree& getRootNode() const noexcept { return rootNode; }
    const juce::Array<juce::File>& getPresetFiles() const noexcept { return presetFiles; }
    int getPresetCount() const noexcept { return presetCount; }
    const juce::File& getPresetsFolder() const noexcept { return presetsFolder; }
    qf_AudioProcessor& getProcessor() const noexcept { return processor; }
    PresetFavorites& getFavoriteList() noexcept { return favoriteList; }
    const PresetFavorites& getFavoriteList() const noexcept { return favoriteList; }

private:
    void scanFolder (const juce::File& folder, juce::ValueTree parent, int depth);
    void addPresetNode (const juce::File& file, juce::ValueTree& parent);
    void findCurrentPresetFile();
    int indexOfFileNamed (const juce::String& fileName) const;

    qf_AudioProcessor& processor;
    const juce::File presetsFolder;
    PresetFavorites favoriteList;

    juce::ValueTree rootNode;
    juce::Array<juce::File> presetFiles;
    int presetCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};
