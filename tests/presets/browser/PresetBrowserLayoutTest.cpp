/*
 * Checks the browser's geometry and its button set. For three sizes, columns, buttons, row height
 * and scroll bar thickness must match exact bounds scaled by the browser's unit. Further tests
 * check that the bottom buttons follow the browser's edge in its parent, that the download button
 * is placed only when a download is offered, and that the buttons have the expected ids, labels
 * and tooltips. The last test sets the locale environment and checks that label height uses the
 * English scale only for English, C, POSIX or no language.
 */
#include "presets/browser/BrowserTextHeight.h"
#include "presets/browser/PresetBrowserButtons.h"
#include "tests/presets/browser/BrowserFixture.h"
#include "tests/support/ScopedLocaleEnvironment.h"

namespace
{
using Bounds = juce::Rectangle<int>;

class PresetBrowserLayout : public BrowserFixture
{
protected:
    // Four columns: the folder chain A/B/C opened down to its deepest level.
    qf_PresetManager& makeFourColumnBrowser (int width, int height)
    {
        // The preset three folders deep means that opening A, B and C gives four columns.
        writePreset ("A/B/C/deep.qfpreset", "deep");
        auto& made = makeBrowser (width, height);
        clickRow (0, "A");
        clickRow (1, "B");
        clickRow (2, "C");
        return made;
    }
};

// One row of expected values for a browser size: the unit, the bounds of the four columns and the
// eight placed buttons, the row height, and the scroll bar thickness.
struct LayoutCase
{
    int width, height;
    float unit;
    Bounds columns[4];
    Bounds save, remove, import, exportButton, copy, paste, cancel, close;
    int rowHeight, scrollBarThickness;
};

TEST_F (PresetBrowserLayout, StripColumnsRowsAndScrollBarFollowTheUnit)
{
    // Every coordinate is rounded on its own, halves to the even neighbour (166.5 -> 166,
    // 355.5 -> 356, 49.5 -> 50); rows and scroll bar truncate.
    // clang-format off
    const LayoutCase cases[] = {
        { 900, 300, 9.0f,
          { { 171, 9, 166, 282 }, { 356, 9, 166, 282 }, { 540, 9, 166, 282 }, { 724, 9, 166, 282 } },
          { 18, 18, 126, 25 }, { 18, 47, 126, 25 }, { 18, 140, 126, 25 }, { 18, 169, 126, 25 },
          { 18, 81, 61, 25 }, { 83, 81, 61, 25 }, { 18, 255, 61, 25 }, { 83, 255, 61, 25 },
          22, 4 },
        { 600, 200, 6.0f,
          { { 114, 6, 111, 188 }, { 237, 6, 111, 188 }, { 360, 6, 111, 188 }, { 483, 6, 111, 188 } },
          { 12, 12, 84, 16 }, { 12, 32, 84, 16 }, { 12, 93, 84, 16 }, { 12, 112, 84, 16 },
          { 12, 54, 40, 16 }, { 56, 54, 40, 16 }, { 12, 170, 40, 16 }, { 56, 170, 40, 16 },
          15, 3 },
        { 1800, 600, 18.0f,
          { { 342, 18, 333, 564 }, { 711, 18, 333, 564 }, { 1080, 18, 333, 564 }, { 1449, 18, 333, 564 } },
          { 36, 36, 252, 50 }, { 36, 94, 252, 50 }, { 36, 279, 252, 50 }, { 36, 338, 252, 50 },
          { 36, 162, 122, 50 }, { 166, 162, 122, 50 }, { 36, 510, 122, 50 }, { 166, 510, 122, 50 },
          45, 9 },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        auto& made = makeFourColumnBrowser (c.width, c.height);

        EXPECT_FLOAT_EQ (made.getUnit(), c.unit);
        ASSERT_EQ (made.getNumColumns(), 4);

        for (int k = 0; k < 4; ++k)
        {
            EXPECT_EQ (column (k).getBounds(), c.columns[k]) << "column " << k;
            EXPECT_FLOAT_EQ (column (k).getUnit(), c.unit);
            // The expected values equal 2.5 units and half a unit, cut down: at unit 9 that is
            // 22.5 -> 22 and 4.5 -> 4.
            EXPECT_EQ (column (k).getListBox().getRowHeight(), c.rowHeight);
            EXPECT_EQ (column (k).getListBox().getViewport()->getScrollBarThickness(), c.scrollBarThickness);
        }

        EXPECT_EQ (made.getButton (saveButton).getBounds(), c.save);
        EXPECT_EQ (made.getButton (deleteButton).getBounds(), c.remove);
        EXPECT_EQ (made.getButton (importButton).getBounds(), c.import);
        EXPECT_EQ (made.getButton (exportButton).getBounds(), c.exportButton);
        EXPECT_EQ (made.getButton (copyButton).getBounds(), c.copy);
        EXPECT_EQ (made.getButton (pasteButton).getBounds(), c.paste);
        EXPECT_EQ (made.getButton (cancelButton).getBounds(), c.cancel);
        EXPECT_EQ (made.getButton (closeButton).getBounds(), c.close);

        // No download in this product: the button never gets bounds a click could reach.
        EXPECT_TRUE (made.getButton (downloadButton).getBounds().isEmpty());

        // The browser and the preset folder are reset, so the next size builds its four columns
        // from scratch.
        browser.reset();
        folder.deleteRecursively();
        folder.createDirectory();
    }
}

TEST_F (PresetBrowserLayout, CancelAndCloseSitAboveTheBottomEdgeInTheParent)
{
    auto& made = makeBrowser (900, 340);
    // Here the browser's own height is 300, while its bottom in the parent is at 340. With its own
    // height, the y would be 255, as in the 900 x 300 case.
    made.setBounds (0, 40, 900, 300);

    // Bottom is the browser's own bottom edge in its parent: 340 - 45.
    EXPECT_EQ (made.getButton (cancelButton).getBounds(), Bounds (18, 295, 61, 25));
}

TEST_F (PresetBrowserLayout, DownloadButtonIsPlacedOnlyWhileADownloadIsOffered)
{
    // The flag is set before the browser is made, so the download button gets real bounds from the
    // start.
    processor.factoryDownloadAvailable = true;
    auto& made = makeBrowser();
    EXPECT_EQ (made.getButton (downloadButton).getBounds(), Bounds (360, 33, 180, 25));
}

TEST_F (PresetBrowserLayout, ButtonsCarryTheirIdsLabelsAndTooltips)
{
    auto& made = makeBrowser();
    const juce::StringArray labels { "Copy To Clipboard",
                                     "Paste From Clipboard",
                                     "Import Preset / Zip",
                                     "Export Folder As Zip",
                                     "Delete Folder",
                                     "Save Preset",
                                     "Download Factory Content",
                                     "Cancel",
                                     "Close" };

    // The labels are listed in button index order, and each button's component id is its index as
    // text.
    for (int index = 0; index < numPresetBrowserButtons; ++index)
    {
        const auto& button = made.getButton (index);
        EXPECT_EQ (button.getComponentID(), juce::String (index));
        EXPECT_EQ (button.getName(), labels[index]);
        EXPECT_EQ (button.getAlpha(), 0.0f);
        EXPECT_TRUE (button.isVisible());
    }

    EXPECT_EQ (made.getButton (copyButton).getTooltip(), "Copies current state of the plugin to the system clipboard.");
    EXPECT_EQ (made.getButton (cancelButton).getTooltip(),
               "Restore the plugin to its state before the browser was opened and close.");
    // Close has no tooltip, unlike Copy and Cancel.
    EXPECT_EQ (made.getButton (closeButton).getTooltip(), "");
}

TEST (PresetBrowserText, LabelHeightFollowsTheUserLanguage)
{
    struct TextCase
    {
        ScopedLocaleEnvironment::Value lang;
        float unit, englishScale, expected;
    };

    // English and an unknown language get the larger size; every other language one unit.
    const TextCase cases[] = {
        { "en_US.UTF-8", 9.0f, 1.25f, 11.25f }, { "en_GB", 6.0f, 1.25f, 7.5f },       { "de_DE.UTF-8", 9.0f, 1.25f, 9.0f },
        { "fr_FR", 18.0f, 1.25f, 18.0f },       { "ja_JP.UTF-8", 9.0f, 1.25f, 9.0f }, { "C", 9.0f, 1.25f, 11.25f },
        { "POSIX", 9.0f, 1.25f, 11.25f },       { {}, 9.0f, 1.25f, 11.25f },          { "eng", 9.0f, 1.25f, 9.0f },
        { "en_US", 9.0f, 1.15f, 10.35f },       { "de_DE", 9.0f, 1.15f, 9.0f },
    };

    for (const auto& c : cases)
    {
        // An empty optional means the variable is left unset; it is shown in the trace as
        // "(unset)".
        SCOPED_TRACE (c.lang.value_or ("(unset)"));
        // Only the third value is set, and the scoped object restores the environment when each
        // pass ends.
        const ScopedLocaleEnvironment environment ({}, {}, c.lang);
        EXPECT_FLOAT_EQ (getLanguageTextHeight (c.unit, c.englishScale), c.expected);
    }
}
} // namespace
