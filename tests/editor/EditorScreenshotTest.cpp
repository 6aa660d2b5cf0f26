/*
 * Renders the editor into images and writes them as PNG files into VEXMOOR_SCREENSHOT_FOLDER for a
 * person to look at: both ends of the size range with and without the glow renderer, the open
 * preset browser, knobs at their extremes with an overlong preset name and the about view at three
 * sizes, and the logo and wordmark drawings. Few values are checked; a test mostly fails only when
 * an editor cannot be built, a view is missing or a file cannot be written.
 */
#include "tests/editor/EditorFixture.h"

#include "editor/ThemeColours.h"
#include "editor/game/KrellixGame.h"
#include "editor/views/AboutView.h"
#include "presets/browser/qf_PresetManager.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/Screenshots.h"

namespace
{
// Pictures to look at, written below the build folder.
juce::File screenshotFolder()
{
    const auto folder = juce::File (VEXMOOR_SCREENSHOT_FOLDER);
    // The folder is created on every call; an existing folder is left as it is.
    folder.createDirectory();
    return folder;
}

void writePng (const juce::Image& image, const juce::String& name)
{
    // ASSERT inside this void helper returns from the helper only, so the calling test records the
    // failure and carries on.
    ASSERT_TRUE (writePngFile (image, screenshotFolder().getChildFile (name)));
}

using EditorScreenshot = EditorFixture;

TEST_F (EditorScreenshot, RendersAtBothEndsOfItsSizeRangeWithAFactoryPreset)
{
    // Program 1 loads a factory preset so the pictures show real settings instead of defaults.
    processor.setCurrentProgram (1);

    struct Case
    {
        int width;
        bool glow;
    };
    for (const auto& c : { Case { 900, true }, Case { 1800, true }, Case { 900, false } })
    {
        // The glow flag is set before open, since each case builds a fresh editor that reads it.
        processor.glowRenderer = c.glow;
        const auto editor = open (c.width);
        // A snapshot at scale 1 keeps the image width equal to the editor width, which the next
        // line checks.
        const auto image = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
        EXPECT_EQ (image.getWidth(), c.width);
        writePng (image,
                  "window-" + juce::String (c.width) + "x" + juce::String (c.width / 3) + (c.glow ? "" : "-no-glow") + ".png");
    }
}

TEST_F (EditorScreenshot, RendersTheOpenBrowserOverTheWholeEditor)
{
    processor.setCurrentProgram (1);
    const auto editor = open (900);

    // The centre of the bar opens the browser instead of stepping presets; the browser fades in,
    // so the loop runs 400 ms before it is checked.
    clickAt (*editor, editor->getPresetBarBounds().getCentre());
    MessageLoop::runFor (400);
    ASSERT_TRUE (editor->getPresetManager().isVisible());
    EXPECT_EQ (editor->getPresetManager().getBounds(), editor->getLocalBounds());

    writePng (editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f), "window-900x300-browser.png");
}

// The knob glows at full turn, a preset name too long for the bar, and the about view with the
// game's longest slogan, at the smallest, the usual and the largest size.
TEST_F (EditorScreenshot, RendersGlowsLongPresetNameAndSloganAtThreeSizes)
{
    processor.glowRenderer = true;
    // Depth and Time at 1 and the two levels at 0 put knobs at full turn and at the bottom of
    // their range, where the glows show most.
    for (const auto* id : { "Depth", "Time" })
        processor.parameters.getParameter (id)->setValueNotifyingHost (1.0f);
    for (const auto* id : { "Low Level", "High Level" })
        processor.parameters.getParameter (id)->setValueNotifyingHost (0.0f);
    processor.setCurrentPresetName ("A preset name far too long to fit between the two step dots of the bar");

    for (const auto width : { 600, 900, 1800 })
    {
        const auto editor = open (width);
        const auto size = juce::String (width) + "x" + juce::String (width / 3);
        writePng (editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f), "fixes-" + size + ".png");

        // The game picks its slogan at random; the longest one shows the line gaps best.
        auto* about = child (*editor, "ABOUT");
        ASSERT_NE (about, nullptr);
        // Each press builds a new about view with a random slogan; up to 200 presses look for
        // index 0, and the picture is written even if none came up.
        for (int attempt = 0; attempt < 200; ++attempt)
        {
            editor->buttonClicked (dynamic_cast<juce::Button*> (about));
            ASSERT_NE (editor->getAboutView(), nullptr);
            const auto* game = dynamic_cast<KrellixGame*> (editor->getAboutView()->getChildComponent (0));
            ASSERT_NE (game, nullptr);
            if (game->getPromotionIndex() == 0)
                break;
        }
        writePng (editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f), "fixes-" + size + "-about.png");
    }
}

TEST_F (EditorScreenshot, RendersTheDrawings)
{
    const auto editor = open (900);

    // A cleared 1000 by 400 ARGB image takes the background colour, then the logo at 20, 20 and
    // the wordmark centred in a 131-pixel strip near the bottom.
    juce::Image image (juce::Image::ARGB, 1000, 400, true);
    {
        juce::Graphics g (image);
        g.fillAll (backgroundColour);
        g.setColour (brightTextColour);
        g.fillPath (editor->getLogoPath(), juce::AffineTransform::translation (20.0f, 20.0f));
        ASSERT_NE (editor->getMakerWordmark(), nullptr);
        editor->getMakerWordmark()->drawWithin (g, { 0.0f, 250.0f, 1000.0f, 131.0f }, juce::RectanglePlacement::centred, 1.0f);
    }
    writePng (image, "window-drawings.png");
}
} // namespace
