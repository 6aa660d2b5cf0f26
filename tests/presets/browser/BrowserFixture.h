#pragma once

#include "presets/browser/qf_PresetManager.h"
#include "presets/browser/qf_PresetManagerColumn.h"
#include "tests/presets/library/PresetFixture.h"

#include <memory>

// A preset browser over the fixture folder inside a window-sized parent, as the editor holds
// it, with the interface's Dosis faces. Build the folder first, then call makeBrowser.
class BrowserFixture : public PresetFixture
{
protected:
    ~BrowserFixture() override;

    // The processor's host program list is made from the fixture folder first.
    qf_PresetManager& makeBrowser (int width = 900, int height = 300);

    // Row of the child with this name in a column's list, -1 when none.
    static int rowNamed (const qf_PresetManagerColumn& column, const juce::String& name);
    static juce::String selectedName (const qf_PresetManagerColumn& column);

    qf_PresetManagerColumn& column (int index) const;

    // Chooses a row the way a click on a row that is not selected does.
    void clickRow (int columnIndex, const juce::String& name) const;

    // The list's own component that shows the row, null when the row is not on screen.
    static juce::Component* rowComponentOf (qf_PresetManagerColumn& column, int row);

    // A press of the left button at x inside the row (relative to the row).
    static juce::MouseEvent makeRowClick (qf_PresetManagerColumn& column, int row, int x, int numberOfClicks = 1);

    int indexOfPreset (const juce::File& file) const;

    // True when the two pictures agree on every pixel of the area.
    static bool samePixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area);

    juce::Component window;
    std::unique_ptr<qf_PresetManager> browser;
};
