/*
 * Renders the save window, the delete window, the download panel and the browser's own notice over
 * an open preset browser, writes each picture to a PNG in the screenshot folder and checks what it
 * shows. A test builds the browser, opens what it wants to show, names the browser after the PNG
 * file and calls render, which both saves and returns the snapshot. Checks look for bright pixels
 * where a label, name or notice should be drawn, or compare two snapshots inside a narrow band to
 * find where cut text stops. The tests that check drawn text hold an en_US.UTF-8 locale while they
 * run.
 */
#include "presets/browser/PresetNotices.h"
#include "tests/presets/browser/ArchiveMaking.h"
#include "tests/presets/browser/CommandsFixture.h"
#include "tests/support/ScopedLocaleEnvironment.h"

namespace
{
// The save and delete windows and the download panel over an open browser, rendered to PNG.
class PresetWindowPicture : public CommandsFixture
{
protected:
    // One preset at the root and two in folders; opening Mix Bus in the first column makes it the
    // folder the save window targets, as the save test checks.
    qf_PresetManager& makeOpenBrowser()
    {
        writePreset ("Default.qfpreset", "Default");
        writePreset ("Drums/Kick Punch.qfpreset", "Kick Punch");
        writePreset ("Mix Bus/Gentle Glue.qfpreset", "Gentle Glue");
        auto& made = makeCommandBrowser (900, 300);
        made.resized();
        clickRow (0, "Mix Bus");
        return made;
    }

    // The file name is the component's name, so callers call setName first. The old file is
    // deleted because a JUCE FileOutputStream on an existing file writes after its end, which
    // would leave the new PNG appended to the old one.
    static juce::Image render (juce::Component& component)
    {
        auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
        const auto file = juce::File (VEXMOOR_SCREENSHOT_FOLDER).getChildFile (component.getName());
        file.getParentDirectory().createDirectory();
        file.deleteFile();
        juce::FileOutputStream stream (file);
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
        return image;
    }

    // A pixel counts as drawn text when its brightness, on JUCE's 0-to-1 scale, is above 0.6; an
    // empty area returns false.
    static bool anyBrightPixel (const juce::Image& image, juce::Rectangle<int> area)
    {
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (image.getPixelAt (x, y).getBrightness() > 0.6f)
                    return true;
        return false;
    }
};

TEST_F (PresetWindowPicture, SaveWindowOverTheBrowser)
{
    const ScopedLocaleEnvironment english ({}, {}, std::string ("en_US.UTF-8"));
    auto& made = makeOpenBrowser();
    processor.setCurrentPresetName ("Gentle Glue");
    press (saveButton);
    auto& overlay = *commands().getSaveWindow();
    EXPECT_EQ (overlay.getTargetFolder(), folder.getChildFile ("Mix Bus").getFullPathName());

    made.setName ("preset-save-window.png");
    const auto image = render (made);
    EXPECT_TRUE (anyBrightPixel (image, overlay.getButton ("COMMIT").getBounds())) << "the Save label";
    EXPECT_TRUE (anyBrightPixel (image, overlay.getNameEditor().getBounds())) << "the name";
}

// A folder name too long for the caption is cut before the panel's outline, which keeps the
// same margin on both sides of the text.
TEST_F (PresetWindowPicture, SaveWindowCutsALongFolderNameInsideThePanel)
{
    const ScopedLocaleEnvironment english ({}, {}, std::string ("en_US.UTF-8"));
    const auto longFolder = folder.getChildFile ("A Folder Whose Name Runs Far Beyond The Panel Of The Save Window");
    const auto shortFolder = folder.getChildFile ("Kit");
    writePreset (longFolder.getFileName() + "/Glue.qfpreset", "Glue");
    writePreset ("Kit/Snare.qfpreset", "Snare");

    for (const auto size : { juce::Point<int> (600, 200), juce::Point<int> (1800, 600) })
    {
        const auto sizeName = juce::String (size.x) + "x" + juce::String (size.y);
        SCOPED_TRACE (sizeName);
        auto& made = makeCommandBrowser (size.x, size.y);
        made.resized();
        made.setSelectedPath (longFolder.getFullPathName());
        press (saveButton);
        auto& overlay = *commands().getSaveWindow();

        made.setName ("preset-save-window-long-folder-" + sizeName + ".png");
        const auto longCaption = render (made);
        // The same window with a short target folder serves as the reference; it is snapshotted
        // without render, so only the long caption is saved as a PNG.
        overlay.setTargetFolder (shortFolder.getFullPathName());
        const auto shortCaption = made.createComponentSnapshot (made.getLocalBounds(), true, 1.0f);

        const auto u = made.getUnit();
        // The bands are measured from the centre in units. For a unit of 5 at 600x200 the outline
        // sits at x 300 + 100 = 400 and the caption runs from y 100 - 50 = 50 for 15 rows.
        const auto panelRight = static_cast<float> (size.x) / 2.0f + 20.0f * u;
        const auto captionTop = static_cast<float> (size.y) / 2.0f - 10.0f * u;
        const auto caption = [&] (float left, float right)
        { return juce::Rectangle<float> (left, captionTop, right - left, 3.0f * u).getSmallestIntegerContainer(); };

        // From 1.75 units inside the outline to 3 units past it the two captions must match, so
        // the long name draws nothing over the margin or the outline. With a unit of 5 that band
        // is x 391.25 to 415, widened to 391 to 415.
        EXPECT_TRUE (samePixels (longCaption, shortCaption, caption (panelRight - 1.75f * u, panelRight + 3.0f * u)))
            << "text on or past the outline";
        // Between 4 and 2 units inside the outline they must differ, so the long name is cut close
        // to the margin and not far short of it; with a unit of 5 that is x 380 to 390.
        EXPECT_FALSE (samePixels (longCaption, shortCaption, caption (panelRight - 4.0f * u, panelRight - 2.0f * u)))
            << "the cut name reaches the margin";
    }
}

TEST_F (PresetWindowPicture, SaveWindowSaysWhyANameIsRefused)
{
    const ScopedLocaleEnvironment english ({}, {}, std::string ("en_US.UTF-8"));
    auto& made = makeOpenBrowser();
    press (saveButton);
    auto& overlay = *commands().getSaveWindow();
    // A name ending in a folder separator is refused: commit returns false and leaves the window
    // up with the unusableName notice.
    overlay.getNameEditor().setText ("Mix Bus/", true);
    ASSERT_FALSE (overlay.commit());
    ASSERT_EQ (overlay.getNotice(), presetNotices::unusableName);

    made.setName ("preset-save-window-notice.png");
    const auto image = render (made);
    const auto u = made.getUnit();
    // The notice is looked for in a band 3 units tall starting 2 units below the middle, from 30
    // to 60 units across.
    const auto noticeTop = juce::roundToInt (static_cast<float> (made.getHeight()) / 2.0f + 2.0f * u);
    const juce::Rectangle<int> noticeArea (juce::roundToInt (30.0f * u), noticeTop, juce::roundToInt (30.0f * u),
                                           juce::roundToInt (3.0f * u));
    EXPECT_TRUE (anyBrightPixel (image, noticeArea)) << "the notice line";
}

TEST_F (PresetWindowPicture, BrowserSaysWhyAnImportIsRefused)
{
    const ScopedLocaleEnvironment english ({}, {}, std::string ("en_US.UTF-8"));
    auto& made = makeOpenBrowser();
    // An archive whose name starts with a dot is refused at import with the same notice the save
    // window gives.
    const auto archive = dataFolder.getFolder().getChildFile ("Desktop/.Hidden.zip");
    archive.getParentDirectory().createDirectory();
    press (importButton);
    desktop.choose (writeBlock (archive, makeZip ({ { "Ok.qfpreset", "ok" } })));
    ASSERT_EQ (made.getNotice(), presetNotices::unusableName);

    made.setName ("preset-browser-import-notice.png");
    const auto image = render (made);
    const auto exportArea = made.getButton (exportButton).getBounds();
    // The area starts at the Export button's bottom and is twice its height, since 4 * h / 2 = 2h;
    // a button at y 10 and 20 tall gives rows 30 to 70.
    EXPECT_TRUE (anyBrightPixel (image, exportArea.withY (exportArea.getBottom()).withHeight (4 * exportArea.getHeight() / 2)))
        << "the notice under Export";
}

TEST_F (PresetWindowPicture, DeleteWindowOverTheBrowser)
{
    const ScopedLocaleEnvironment english ({}, {}, std::string ("en_US.UTF-8"));
    auto& made = makeOpenBrowser();
    // With the Mix Bus folder selected, Delete opens its window for that folder.
    browser->setSelectedPath (folder.getChildFile ("Mix Bus").getFullPathName());
    press (deleteButton);
    auto& overlay = *commands().getDeleteWindow();

    made.setName ("preset-delete-window.png");
    const auto image = render (made);
    EXPECT_TRUE (anyBrightPixel (image, overlay.getButton (0).getBounds())) << "the Do it! label";
    EXPECT_TRUE (anyBrightPixel (image, overlay.getButton (1).getBounds())) << "the Cancel label";
}

TEST_F (PresetWindowPicture, DownloadPanelHalfWay)
{
    auto& made = makeOpenBrowser();
    // The panel lives on the stack and is added to the browser only for the picture, then taken
    // off again.
    qf_PresetManagerDownloadPanel panel (made.getColours());
    panel.setUnit (made.getUnit());
    made.addAndMakeVisible (panel);
    panel.setBounds (270, 135, 360, 135);
    // A fraction of 0.42 is shown as a whole percent after two spaces.
    panel.setStatus ("Downloading", 0.42f, false);
    EXPECT_EQ (panel.getStatusText(), "Downloading  42%");

    made.setName ("preset-download-panel.png");
    render (made);
    made.removeChildComponent (&panel);
}
} // namespace
