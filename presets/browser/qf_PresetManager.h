#pragma once

#include "presets/browser/PresetBrowserColours.h"
#include "presets/library/PresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class qf_PresetManagerColumn;
class PresetBrowserCommands;

// The preset browser: a strip of nine owner-drawn buttons on the left and up to four columns
// showing the preset tree. The editor creates it once as a hidden child covering the whole
// editor and fades it in over the controls. Message thread only.
class qf_PresetManager final : public juce::Component, public juce::Button::Listener
{
public:
    // The folder is the processor's preset folder; the constructor reads the favourites and
    // builds the tree with its first column, but sets no bounds and no visibility.
    qf_PresetManager (qf_AudioProcessor& processor, const juce::File& presetsFolder);
    ~qf_PresetManager() override;

    // Fades in or out over 250 ms. Showing takes the snapshot that Escape restores and
    // selects the rows leading to the current preset without loading it. The owner makes the
    // browser visible at alpha 0 before showing it.
    void show (bool shouldShow);

    // The faces the columns and the strip draw with, Regular and Semibold.
    void setTypefaces (juce::Typeface::Ptr regular, juce::Typeface::Ptr semibold);

    // The editor's preset bar: previous / next preset (wrapping, tells the host), the
    // current preset's full path (empty when none) and its favourite mark.
    void stepPreset (bool next);
    juce::String getCurrentPresetPath() const;
    void toggleFavorite (const juce::String& presetPath);
    bool isFavorite (const juce::String& presetPath) const;

    // Rebuilds the tree from disk and leaves only the first column, nothing selected. The
    // caller lays the browser out again (resized) before it selects anything.
    void rebuildTree();

    // A row was chosen in the given column: opens the next column for a folder or the
    // favourites list, or loads the preset and points the host's program index at it.
    void selectNode (const juce::ValueTree& node, int columnIndex);

    // Selects the rows leading to the current preset, loading nothing.
    void revealCurrentPreset();

    // The names of the open folders, left to right, and their reopening after a rebuild.
    juce::StringArray getSelectedFolderPath() const;
    void restoreSelectedFolderPath (const juce::StringArray& folderPath);

    // Gives the keyboard focus to a column's list; an index outside the columns does nothing.
    void focusColumn (int index);

    // True while a save or delete window covers the browser.
    bool hasOpenWindow() const;

    // A row's star: toggles the mark now and rebuilds once the column's click has returned,
    // since the rebuild deletes the column that asked.
    void toggleFavoriteFromRow (const juce::String& presetPath);

    // The 250 ms fade-out that closes the browser; nothing is restored.
    void fadeOut();

    // Puts back the state, preset name and program index of the last show (nothing when no
    // snapshot was taken) and repaints the window behind.
    void restoreSnapshot();

    // Repaints the whole window the browser sits in, so the editor shows the new preset name.
    void repaintWindow();

    juce::String getStateAsXmlText() const;
    void applyStateXmlText (const juce::String& text);

    // The target of Import, Export, Delete and Save: the last chosen folder or preset, empty
    // for the favourites list.
    const juce::String& getSelectedPath() const noexcept { return selectedPath; }
    void setSelectedPath (const juce::String& path) { selectedPath = path; }

    // One short line in the strip under Import and Export, such as why an import was
    // refused; empty shows none. Showing the browser clears it.
    void setNotice (const juce::String& text);
    const juce::String& getNotice() const noexcept { return notice; }

    float getUnit() const noexcept { return unit; }
    const PresetBrowserColours& getColours() const noexcept { return colours; }
    juce::Typeface::Ptr getRegularTypeface() const { return regularTypeface; }
    juce::Typeface::Ptr getSemiboldTypeface() const { return semiboldTypeface; }

    qf_AudioProcessor& getProcessor() const noexcept { return processor; }
    PresetLibrary& getLibrary() noexcept { return library; }
    const PresetLibrary& getLibrary() const noexcept { return library; }

    // The strip's commands with the windows, chooser and download they open.
    PresetBrowserCommands& getCommands() const noexcept { return *commands; }

    int getNumColumns() const { return columns.size(); }
    qf_PresetManagerColumn* getColumn (int index) const { return columns[index]; }

    // Button by index (PresetBrowserButton); its component ID is the index as text.
    juce::TextButton& getButton (int index) const { return *buttons[static_cast<size_t> (index)]; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;
    // Message thread: the fade shows the browser only when it ends, so it takes the keys then;
    // hiding closes its windows.
    void visibilityChanged() override;
    // Message thread: passes the focus on to what is in front (focusFront).
    void focusGained (FocusChangeType cause) override;
    // Message thread: a window or a column came or went; the lists take keys only while no
    // window is open.
    void childrenChanged() override;

    // Message thread: every strip button, told apart by component ID.
    void buttonClicked (juce::Button* button) override;

private:
    void createButtons();
    void openFirstColumn();
    void openColumn (const juce::ValueTree& node, int afterColumn);
    void relabelForSelection (bool folderChosen);
    void animateTo (float alpha);

    // Gives the keyboard focus to what is in front: the open save or delete window, else the
    // list of the deepest column with a selected row, else the first column's list.
    void focusFront();
    void updateListKeys();

    void paintTextButton (juce::Graphics& g, int index, juce::Colour pressedFill) const;
    void paintIconButton (juce::Graphics& g, int index, const juce::Drawable& icon) const;

    // Width of the button strip left of the columns, in units.
    static constexpr float stripWidthUnits = 18.0f;

    qf_AudioProcessor& processor;
    PresetLibrary library;

    juce::String stateSnapshot;
    juce::String snapshotPresetName;
    juce::File snapshotPresetFile;
    bool suppressLoading = false;
    // Set first in the destructor: the members then go one by one, and focus and child
    // changes their deletion causes must not reach the ones already gone.
    bool beingDestroyed = false;

    juce::Typeface::Ptr regularTypeface;
    juce::Typeface::Ptr semiboldTypeface;

    float unit = 9.0f;
    const PresetBrowserColours colours;
    juce::Rectangle<float> layoutArea;

    juce::String selectedPath;
    juce::String notice;

    // The array's own lock guards each single access, as in every other place the columns
    // are touched; nothing holds it across calls.
    juce::OwnedArray<qf_PresetManagerColumn, juce::CriticalSection> columns;
    std::array<std::unique_ptr<juce::TextButton>, 9> buttons;

    std::unique_ptr<juce::Drawable> copyIcon;
    std::unique_ptr<juce::Drawable> pasteIcon;

    // Last, so that its windows and download go before the rest of the browser.
    std::unique_ptr<PresetBrowserCommands> commands;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (qf_PresetManager)
};
