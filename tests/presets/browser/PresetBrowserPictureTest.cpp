/*
 * Builds a realistic preset library, renders the opened browser to an image, saves it as a PNG
 * under VEXMOOR_SCREENSHOT_FOLDER and checks chosen pixels against the browser's own colour set.
 * makeOpenBrowser is the shared setup: it writes the files, marks two favourites, rebuilds the
 * tree and reveals a preset three folders deep. anyPixel and near let each test ask whether some
 * pixel in a component's bounds matches a colour within a tolerance, not an exact value. The first
 * test loops over three sizes and clears the browser and the folder between rounds, so each size
 * starts from an empty library.
 */
#include "tests/presets/browser/BrowserFixture.h"
#include "tests/support/ScopedLocaleEnvironment.h"

namespace
{
class PresetBrowserPicture : public BrowserFixture
{
protected:
    // A library as a user might have it, favourites set, the current preset three folders deep.
    qf_PresetManager& makeOpenBrowser (int width, int height)
    {
        writePreset ("Default.qfpreset", "Default");
        writePreset ("Bass/Sub Lift.qfpreset", "Sub Lift");
        const auto snare = writePreset ("Drums/Snare Crack.qfpreset", "Snare Crack");
        writePreset ("Drums/Kick Punch.qfpreset", "Kick Punch");
        writePreset ("Vocals/Lead/Presence.qfpreset", "Presence");
        writePreset ("Mix Bus/Mastering/Warm/Gentle Glue.qfpreset", "Gentle Glue");
        const auto current = writePreset ("Mix Bus/Mastering/Warm/Loud And Proud.qfpreset", "Loud And Proud");
        writePreset ("Mix Bus/Mastering/Warm/A Preset Whose Name Runs Far Too Long For Its Column.qfpreset",
                     "A Preset Whose Name Runs Far Too Long For Its Column");
        // Written as raw text rather than through writePreset, so this preset carries an extra
        // Sample attribute in its root element.
        writeFile ("Mix Bus/Mastering/Warm/Tape Loop.qfpreset",
                   "<VexmoorSettings PresetName=\"Tape Loop\" Sample=\"1\"><Parameters/></VexmoorSettings>");
        writePreset ("Mix Bus/Mastering/Bright.qfpreset", "Bright");

        auto& made = makeBrowser (width, height);
        // Favourites are toggled before rebuildTree so the rebuilt tree and its columns include
        // the Favorites row with both entries.
        made.toggleFavorite (snare.getFullPathName());
        made.toggleFavorite (current.getFullPathName());
        made.rebuildTree();
        made.resized();

        // The processor's current name and file must be set before revealCurrentPreset, which
        // selects the columns down to that file.
        processor.setCurrentPresetName ("Loud And Proud");
        processor.setCurrentPresetFile (current);
        made.setVisible (true);
        // Full alpha so the snapshot shows the browser at full opacity.
        made.setAlpha (1.0f);
        made.revealCurrentPreset();
        return made;
    }

    static juce::File savePicture (const juce::Image& image, const juce::String& name)
    {
        const auto file = juce::File (VEXMOOR_SCREENSHOT_FOLDER).getChildFile (name);
        file.getParentDirectory().createDirectory();
        // juce::FileOutputStream writes at the end of an existing file, so the old picture is
        // deleted first to keep a rerun from appending to it.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        EXPECT_TRUE (stream.openedOk());
        EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
        return file;
    }

    static bool anyPixel (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
    {
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        // The area is clipped to the image, so bounds reaching past its edge are safe, and an area
        // with no overlap finds nothing and returns false.
        const auto inside = area.getIntersection (image.getBounds());

        for (int y = inside.getY(); y < inside.getBottom(); ++y)
            for (int x = inside.getX(); x < inside.getRight(); ++x)
                if (test (pixels.getPixelColour (x, y)))
                    return true;

        return false;
    }

    static bool near (juce::Colour a, juce::Colour b)
    {
        // Sums the absolute red, green and blue differences and ignores alpha: (100,100,100)
        // against (110,105,100) gives 15 and matches, against (110,110,106) gives 26 and does not.
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) +
                   std::abs (a.getBlue() - b.getBlue()) <
               24;
    }
};

TEST_F (PresetBrowserPicture, OpenBrowserAtTheEditorsSmallestDefaultAndLargestSizes)
{
    // Fixes the locale to US English so the button labels are drawn in English at every size.
    const ScopedLocaleEnvironment english ({}, {}, std::string ("en_US.UTF-8"));

    for (const auto size : { juce::Point<int> (900, 300), juce::Point<int> (1800, 600), juce::Point<int> (600, 200) })
    {
        const auto name = juce::String ("preset-browser-") + juce::String (size.x) + "x" + juce::String (size.y) + ".png";
        SCOPED_TRACE (name);
        auto& made = makeOpenBrowser (size.x, size.y);
        // Four columns: Mix Bus, Mastering and Warm, plus the column that holds the current
        // preset.
        ASSERT_EQ (made.getNumColumns(), 4);

        const auto image = made.createComponentSnapshot (made.getLocalBounds(), true, 1.0f);
        savePicture (image, name);

        const auto& colours = made.getColours();
        // The separator sits 18 units from the left, so its x follows the browser's unit at each
        // size.
        const auto separatorX = juce::roundToInt (18.0f * made.getUnit());
        EXPECT_EQ (image.getPixelAt (1, 1), colours.background);
        EXPECT_NE (image.getPixelAt (separatorX, size.y / 2), colours.background) << "the separator";
        EXPECT_TRUE (anyPixel (image, made.getButton (5).getBounds(), [&] (auto c) { return near (c, colours.buttonFill); }));
        EXPECT_TRUE (anyPixel (image, made.getButton (5).getBounds(), [] (auto c) { return c.getBrightness() > 0.4f; }))
            << "the label";
        EXPECT_TRUE (anyPixel (image, made.getButton (0).getBounds(), [] (auto c) { return c.getBlue() > c.getRed() + 80; }))
            << "the copy icon's front sheet";

        // The selected preset row of the last column: accent at half alpha, its star in gold.
        const auto lastColumn = made.getColumn (3)->getBounds();
        // Compared with the accent at half brightness, within near's tolerance.
        const auto halfAccent = colours.accent.withMultipliedBrightness (0.5f);
        EXPECT_TRUE (anyPixel (image, lastColumn, [&] (auto c) { return near (c, halfAccent); }));
        EXPECT_TRUE (anyPixel (image, lastColumn, [] (auto c) { return near (c, juce::Colour (0xffffd700)); })) << "the star";

        // Stops running animations before the browser is destroyed, then empties the preset folder
        // so the next makeOpenBrowser writes the library into a fresh folder.
        juce::Desktop::getInstance().getAnimator().cancelAllAnimations (false);
        browser.reset();
        folder.deleteRecursively();
        folder.createDirectory();
    }
}
TEST_F (PresetBrowserPicture, FavouritesListOpenWithGermanLabels)
{
    const ScopedLocaleEnvironment german ({}, {}, std::string ("de_DE.UTF-8"));
    auto& made = makeOpenBrowser (900, 300);
    // Opening Favorites gives a second column that lists the favourites; choosing Snare Crack in
    // it loads that preset.
    clickRow (0, "Favorites");
    clickRow (1, "Snare Crack");

    ASSERT_EQ (made.getNumColumns(), 2);
    EXPECT_EQ (childNames (column (1).getNode()), juce::StringArray ({ "Snare Crack", "Loud And Proud" }));
    EXPECT_EQ (processor.getCurrentPresetName(), "Snare Crack");

    savePicture (made.createComponentSnapshot (made.getLocalBounds(), true, 1.0f), "preset-browser-favorites-de-900x300.png");
}

TEST_F (PresetBrowserPicture, DownloadOfferHidesTheRestOfTheStrip)
{
    // Set before the browser is built so its strip is laid out with the download offer.
    processor.factoryDownloadAvailable = true;
    auto& made = makeOpenBrowser (900, 300);
    const auto image = made.createComponentSnapshot (made.getLocalBounds(), true, 1.0f);
    savePicture (image, "preset-browser-download-900x300.png");

    const auto& colours = made.getColours();
    const auto notBackground = [&] (juce::Colour c) { return c != colours.background; };
    EXPECT_TRUE (anyPixel (image, made.getButton (6).getBounds(), [&] (auto c) { return near (c, colours.buttonFill); }));
    // Every pixel in Save's bounds must equal the background exactly, so any stroke of the button
    // would fail this.
    EXPECT_FALSE (anyPixel (image, made.getButton (5).getBounds(), notBackground)) << "Save is laid out but not drawn";
    // A one-pixel-wide, full-height strip at x 162 must be pure background.
    EXPECT_FALSE (anyPixel (image, { 162, 0, 1, 300 }, notBackground)) << "no separator";
}
} // namespace
