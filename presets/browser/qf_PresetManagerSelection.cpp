/*
 * Drives the column browser's selection. Choosing a node in a column either opens a column to its
 * right (a folder or the favourites) or loads the preset into the processor and tells the host.
 * Each column lists the children of the row chosen in the column before it. revealCurrentPreset
 * and restoreSelectedFolderPath walk the library tree from the root and select one row per column.
 * While the reveal runs, suppressLoading keeps selectNode from loading anything.
 */
#include "presets/browser/PresetBrowserButtons.h"
#include "presets/library/PresetNode.h"
#include "presets/browser/qf_PresetManager.h"
#include "presets/browser/qf_PresetManagerColumn.h"

namespace
{
constexpr int maxColumns = 4;

// The names from the folder down to the file, taken apart with File operations so that no
// separator character is ever guessed. Empty when the file does not lie below the folder.
juce::StringArray namesBelow (const juce::File& folder, const juce::File& file)
{
    juce::StringArray names;

    if (! file.isAChildOf (folder))
        return names;

    // Inserting at the front keeps the names in order from the top down. For /P/A/b.qfpreset below
    // /P this gives {"A", "b.qfpreset"}. The isAChildOf check above means the walk reaches the
    // folder.
    for (auto item = file; item != folder; item = item.getParentDirectory())
        names.insert (0, item.getFileName());

    return names;
}

juce::String fileNameOf (const juce::ValueTree& node)
{
    const auto path = node[presetNodeProperties::path].toString();
    // A node without a path gives an empty name, which matches no name from namesBelow.
    return path.isEmpty() ? juce::String() : juce::File (path).getFileName();
}
} // namespace

void qf_PresetManager::rebuildTree()
{
    // The columns go first: the rebuild empties the tree they list.
    columns.clear();
    library.rebuildTree();
    openFirstColumn();
}

void qf_PresetManager::openFirstColumn()
{
    columns.clear();
    auto* first = columns.add (new qf_PresetManagerColumn (*this, library.getRootNode(), 0));
    addAndMakeVisible (first);
}

void qf_PresetManager::selectNode (const juce::ValueTree& node, int columnIndex)
{
    selectedPath = node[presetNodeProperties::path].toString();

    const auto type = node.getType().toString();
    // A folder chosen in column index 3, the last of maxColumns 4, opens no fifth column.
    const auto opensFolder = type == presetNodeTypeNames[folderNodeType] && columnIndex != maxColumns - 1;
    const auto isFavorites = type == presetNodeTypeNames[favoritesNodeType];

    if (isFavorites)
    {
        openColumn (library.getFavoriteList().buildFavoritesNode(), columnIndex);
    }
    else if (opensFolder)
    {
        openColumn (node, columnIndex);
    }
    else if (! suppressLoading)
    {
        const juce::File file (selectedPath);
        library.openPresetFile (file);
        processor.setCurrentPresetFile (file);

        processor.updateHostDisplay (
            juce::AudioProcessor::ChangeDetails().withLatencyChanged (true).withParameterInfoChanged (true).withProgramChanged (
                true));
        repaintWindow();
    }

    // The export and delete buttons name a folder when a column was opened, and a preset
    // otherwise.
    relabelForSelection (opensFolder || isFavorites);
}

void qf_PresetManager::openColumn (const juce::ValueTree& node, int afterColumn)
{
    // Every column right of the chosen one goes. The new column's index is then columns.size(),
    // its position in the list.
    columns.removeRange (afterColumn + 1, columns.size());

    columns.add (new qf_PresetManagerColumn (*this, node, columns.size()));
    addAndMakeVisible (columns.getLast());

    for (auto* column : columns)
        column->getListBox().updateContent();

    resized();
}

void qf_PresetManager::relabelForSelection (bool folderChosen)
{
    auto& exportButtonRef = getButton (exportButton);
    exportButtonRef.setName (juce::translate (folderChosen ? presetButtonTexts::exportFolder : presetButtonTexts::exportPreset));
    exportButtonRef.repaint();

    auto& deleteButtonRef = getButton (deleteButton);
    deleteButtonRef.setName (juce::translate (folderChosen ? presetButtonTexts::deleteFolder : presetButtonTexts::deletePreset));
    deleteButtonRef.repaint();
}

void qf_PresetManager::revealCurrentPreset()
{
    // The host may choose another preset from its own thread: read it once.
    const auto current = library.getCurrentPosition();

    if (current < 0)
        return;

    // getCurrentPosition indexes the library's preset file list, so it picks the current preset's
    // file.
    const auto file = library.getPresetFiles()[current];

    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return;

    suppressLoading = true;

    auto node = library.getRootNode();
    const auto names = namesBelow (library.getPresetsFolder(), file);

    // The walk goes only as deep as the columns allow. Selecting a folder row opens the next
    // column, so columns.size() can grow as the walk descends.
    for (int i = 0; i < names.size() && i < columns.size(); ++i)
    {
        int row = -1;

        // Rows are matched by file name, and the first match wins.
        for (int child = 0; child < node.getNumChildren() && row < 0; ++child)
            if (fileNameOf (node.getChild (child)) == names[i])
                row = child;

        // A name not found at this level ends the walk, leaving the rows selected so far.
        if (row < 0)
            break;

        // A changed selection reaches selectNode through the column, loading nothing.
        columns[i]->getListBox().selectRow (row);
        node = node.getChild (row);
    }

    suppressLoading = false;
}

juce::StringArray qf_PresetManager::getSelectedFolderPath() const
{
    juce::StringArray folderPath;

    // Columns without a selected folder add nothing, so the path holds only the chosen folder
    // names.
    for (const auto* column : columns)
        if (const auto name = column->getSelectedFolderName(); name.isNotEmpty())
            folderPath.add (name);

    return folderPath;
}

void qf_PresetManager::restoreSelectedFolderPath (const juce::StringArray& folderPath)
{
    auto node = library.getRootNode();

    for (int e = 0; e < folderPath.size() && e < columns.size(); ++e)
    {
        auto* column = columns[e];

        // Bounded by both the tree and the column's rows, so a column that lists fewer rows is
        // never indexed past its end.
        for (int row = 0; row < juce::jmin (node.getNumChildren(), column->getNumRows()); ++row)
        {
            const auto child = node.getChild (row);
            const auto type = child.getType().toString();

            // Only a folder or favourites node of the stored name is chosen; a preset of the same
            // name is passed over.
            if (child[presetNodeProperties::name].toString() != folderPath[e] ||
                (type != presetNodeTypeNames[folderNodeType] && type != presetNodeTypeNames[favoritesNodeType]))
                continue;

            // Choosing again even when the row was already selected, so its column opens.
            column->getListBox().selectRow (row);
            column->rowChosen (row);
            node = child;
            break;
        }
    }
}

void qf_PresetManager::focusColumn (int index)
{
    // OwnedArray gives null for an index out of range, so a missing column is ignored.
    if (auto* column = columns[index])
        column->getListBox().grabKeyboardFocus();
}
