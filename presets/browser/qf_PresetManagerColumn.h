#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class qf_PresetManager;

// One column of the preset browser: a list of the children of one node of the preset tree
// (the root, a folder or the favourites list) that hands the chosen row to the browser.
// The browser creates, lays out and deletes the columns. Message thread only.
class qf_PresetManagerColumn final : public juce::Component, public juce::ListBoxModel
{
public:
    qf_PresetManagerColumn (qf_PresetManager& browser, juce::ValueTree node, int columnIndex);
    ~qf_PresetManagerColumn() override;

    // Written by the browser's layout just before it sets the column's bounds.
    void setUnit (float newUnit) noexcept { unit = newUnit; }
    float getUnit() const noexcept { return unit; }

    int getColumnIndex() const noexcept { return columnIndex; }
    const juce::ValueTree& getNode() const noexcept { return node; }
    juce::ListBox& getListBox() const noexcept { return *listBox; }

    // While a save or delete window covers the browser the list takes no keyboard focus, not
    // even when the window system hands the focus back to the component that last had it.
    // Keys that still reach it (it held the focus when the window opened and the host kept the
    // window system's focus) go to the window, never to the list.
    void setListTakesKeys (bool takesKeys);

    void resized() override;

    // Left / Right move between columns, Return closes the browser; anything else, and every
    // key while a save or delete window is open, goes on to the browser.
    bool keyPressed (const juce::KeyPress& key) override;

    // List box callbacks, all on the message thread.
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool rowIsSelected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& event) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent& event) override;
    void selectedRowsChanged (int lastRowSelected) override;
    // The list keeps Return for itself while a row is selected: it goes to the browser as the
    // column's own Return would.
    void returnKeyPressed (int lastRowSelected) override;

    // Hands a row to the browser's selection; rows outside the list are ignored.
    void rowChosen (int row);

    // True when x (relative to the row) lies in the star zone of a preset or sample row.
    bool isStarHit (int row, int x, int listWidth) const;

    // Name of the selected folder or favourites row; empty for anything else.
    juce::String getSelectedFolderName() const;

private:
    juce::ValueTree getRowNode (int row) const;
    void paintRowIcon (juce::Graphics& g, const juce::ValueTree& rowNode, juce::Rectangle<float> iconArea,
                       juce::Rectangle<float> pictureArea, bool rowIsSelected) const;
    void paintStar (juce::Graphics& g, const juce::String& presetPath, juce::Rectangle<float> area, bool rowIsSelected) const;
    static juce::Image createSamplePicture (juce::Colour colour);
    // Where a "Sample" row's picture lands in a row of this highlight width and height.
    juce::Rectangle<float> getSamplePictureArea (float rowWidth, int rowHeight) const;

    // Offered every key before the list.
    class CoveredListKeys final : public juce::KeyListener
    {
    public:
        explicit CoveredListKeys (qf_PresetManager& browser)
            : manager (browser)
        {
        }

        // Message thread: while a window covers the browser, the key goes to the browser (which
        // passes it to the window) and not on to the list.
        bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    private:
        qf_PresetManager& manager;
    };

    float unit = 0.0f;
    qf_PresetManager& manager;
    CoveredListKeys coveredListKeys { manager };
    juce::ValueTree node;
    const int columnIndex;

    std::unique_ptr<juce::ListBox> listBox;
    std::unique_ptr<juce::Drawable> folderIcon;
    std::unique_ptr<juce::Drawable> favoritesIcon;
    std::unique_ptr<juce::Drawable> starFilledIcon;
    std::unique_ptr<juce::Drawable> starOutlineIcon;
    juce::Image samplePicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (qf_PresetManagerColumn)
};
