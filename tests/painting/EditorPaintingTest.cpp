/*
 * Tests what the editor paints, using fixture snapshots and expected pictures drawn with the same
 * colours, fonts and corner radius: the preset name stays clipped between its step dots, toggle
 * buttons show the right fill and word in both accent schemes, the favourite star fills only for a
 * favourite, glow lights only near its shapes, the history band stays plain with animation off,
 * and grain and grip appear at three widths. Children are found by name or ID, and a miss is
 * recorded as a non-fatal failure.
 */
#include "editor/ThemeColours.h"
#include "engine/editorlink/AccentColours.h"
#include "presets/browser/qf_PresetManager.h"
#include "tests/painting/EditorPaintingFixture.h"
#include "tests/support/ProcessorHarness.h"

namespace
{
// Passed to getFont as the style argument, so the expected word uses the button's font.
constexpr int regularStyle = 2;

// On a miss the parent is returned so the test can carry on, with the failure already recorded.
juce::Component& childNamed (juce::Component& parent, const juce::String& name)
{
    for (auto* child : parent.getChildren())
        if (child->getName() == name)
            return *child;

    ADD_FAILURE() << "no child named " << name;
    return parent;
}

juce::Component& childWithId (juce::Component& parent, const juce::String& id)
{
    if (auto* child = parent.findChildWithID (id))
        return *child;

    ADD_FAILURE() << "no child with ID " << id;
    return parent;
}

// A toggle button as it should look on the background: the rounded fill and its centred word.
juce::Image expectedButton (const VexmoorAudioProcessorEditor& editor, juce::Rectangle<int> bounds, juce::Colour fill,
                            juce::Colour textColourToUse, const juce::String& text)
{
    // Everything is drawn relative to the bounds' own origin, so the result lines up with the same
    // area of a snapshot.
    const auto u = editor.getSharedInterface().unit;
    juce::Image image (juce::Image::ARGB, bounds.getWidth(), bounds.getHeight(), true);
    juce::Graphics g (image);
    g.fillAll (backgroundColour);
    g.setColour (fill);
    g.fillRoundedRectangle (image.getBounds().toFloat(), 0.3f * u);
    g.setColour (textColourToUse);
    g.setFont (editor.getSharedInterface().getFont (regularStyle, u));
    g.drawText (text, image.getBounds().toFloat(), juce::Justification::centred, true);
    return image;
}

// Mean differences of an area of the picture from two candidate pictures, over the pixels
// where the candidates differ clearly: which one the picture shows.
std::pair<double, double> differencesWhereTheyDiffer (const juce::Image& picture, juce::Rectangle<int> area,
                                                      const juce::Image& first, const juce::Image& second)
{
    // Sum of absolute channel differences, from 0 to 765.
    const auto distance = [] (juce::Colour a, juce::Colour b) {
        return std::abs (a.getRed() - b.getRed()) + std::abs (a.getGreen() - b.getGreen()) + std::abs (a.getBlue() - b.getBlue());
    };

    double toFirst = 0.0, toSecond = 0.0;
    int count = 0;

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto a = first.getPixelAt (x, y);
            const auto b = second.getPixelAt (x, y);

            // Only pixels where the two candidates differ by 60 or more count, so shared fill and
            // background do not dilute the comparison.
            if (distance (a, b) < 60)
                continue;

            const auto actual = picture.getPixelAt (area.getX() + x, area.getY() + y);
            toFirst += distance (actual, a);
            toSecond += distance (actual, b);
            ++count;
        }
    }

    // Fewer than 11 telling pixels would make the verdict meaningless; jmax below only guards the
    // division when there are none.
    EXPECT_GT (count, 10);
    return { toFirst / juce::jmax (1, count), toSecond / juce::jmax (1, count) };
}

// However long the name, it stays between the bar's two step dots, cut with an ellipsis.
TEST_F (EditorPainting, PresetNameStaysBetweenTheStepDots)
{
    // Animation off, presumably so that only the name changes between the two pictures.
    processor.animationPlayer = false;

    for (const auto width : { 600, 900, 1800 })
    {
        SCOPED_TRACE (width);
        auto& window = openEditor (width);
        const auto u = window.getSharedInterface().unit;
        const auto bar = window.getPresetBarBounds();

        const auto pictureWithName = [&] (const juce::String& name)
        {
            processor.setCurrentPresetName (name);
            window.repaint();
            return snapshot();
        };
        const auto unnamed = pictureWithName ({});
        // 170 characters, more than any bar width here can show, so the name must be cut.
        const auto named = pictureWithName (juce::String::repeatedString ("Long preset name ", 10));

        const auto changedIn = [&] (juce::Rectangle<float> area)
        {
            const auto pixels = area.getSmallestIntegerContainer();
            for (int y = pixels.getY(); y < pixels.getBottom(); ++y)
                for (int x = pixels.getX(); x < pixels.getRight(); ++x)
                    if (named.getPixelAt (x, y) != unnamed.getPixelAt (x, y))
                        return true;
            return false;
        };

        // Only the bar's inner band is checked, 0.3 u in from its top and bottom.
        const auto inner = bar.reduced (0.0f, 0.3f * u);
        // Strips just under 2 u wide at each end must stay unchanged, while the middle, inset 2 u
        // from both sides, must change.
        EXPECT_FALSE (changedIn (inner.withWidth (2.0f * u - 1.0f)));
        EXPECT_FALSE (changedIn (inner.withLeft (inner.getRight() - 2.0f * u + 1.0f)));
        EXPECT_TRUE (changedIn (inner.reduced (2.0f * u, 0.0f)));
    }
}

TEST_F (EditorPainting, ToggleButtonsShowTheirStateAndWordInEachAccentScheme)
{
    struct Case
    {
        const char* button;
        const char* parameter;
        bool on;
        bool secondaryAccent;
        const char* text;
        const char* wrongText;
    };

    // EXT shows INT when off, so its wrong word is the other state's; LISTEN and BYPASS keep their
    // word and use the secondary accent.
    const Case cases[] = {
        { "EXT", "Sidechain Ext", false, false, "INT", "EXT" },
        { "EXT", "Sidechain Ext", true, false, "EXT", "INT" },
        { "LISTEN", "Sidechain Listen", false, true, "LISTEN", "BYPASS" },
        { "LISTEN", "Sidechain Listen", true, true, "LISTEN", "BYPASS" },
        { "BYPASS", "Bypass", false, true, "BYPASS", "LISTEN" },
        { "BYPASS", "Bypass", true, true, "BYPASS", "LISTEN" },
    };

    processor.animationPlayer = false;
    auto& window = openEditor (900);

    // The outer loop switches accent schemes; the editor stays open and must follow the change.
    for (const bool outrun : { true, false })
    {
        applyAccentColours (outrun);

        for (const auto& c : cases)
        {
            SCOPED_TRACE (testing::Message() << c.button << (c.on ? " on" : " off") << (outrun ? ", outrun" : ", plain"));
            ProcessorHarness::setParameter (processor, c.parameter, c.on ? 1.0f : 0.0f);

            const auto& button = childNamed (window, c.button);
            // The toggle state must follow the parameter before its painting is judged.
            ASSERT_EQ (static_cast<const juce::Button&> (button).getToggleState(), c.on);

            const auto accent = c.secondaryAccent ? accentColourSecondary.get() : accentColourPrimary.get();
            // On: accent fill with text in the background colour. Off: the text colour at 0.4
            // alpha with bright text.
            const auto fill = c.on ? accent : textColour.withAlpha (0.4f);
            const auto text = c.on ? backgroundColour : brightTextColour;
            const auto bounds = button.getBounds();
            const auto picture = snapshot();

            // Left of the word, inside the rounded corners.
            const auto fillPixel = picture.getPixelAt (bounds.getX() + 3, bounds.getCentreY());
            // This pixel lies left of the word and inside the rounded corners.
            EXPECT_TRUE (isNear (fillPixel, backgroundColour.overlaidWith (fill))) << fillPixel.toDisplayString (true);

            const auto expected = expectedButton (window, bounds, fill, text, c.text);
            // A mean channel difference under 6 over the whole button accepts grain and
            // antialiasing.
            EXPECT_LT (meanDifference (picture, bounds, expected), 6.0);

            const auto wrongWord = expectedButton (window, bounds, fill, text, c.wrongText);
            // The same word with the other state's text colour, so a right word in wrong colours
            // also fails.
            const auto wrongColours = expectedButton (window, bounds, fill, c.on ? brightTextColour : backgroundColour, c.text);

            for (const auto* wrong : { &wrongWord, &wrongColours })
            {
                const auto [toExpected, toWrong] = differencesWhereTheyDiffer (picture, bounds, expected, *wrong);
                // The picture must be at least twice as close to the expected image as to each
                // wrong one, measured only where they differ.
                EXPECT_LT (2.0 * toExpected, toWrong);
            }

            // Reset to off, so the next case starts with every checked toggle off.
            ProcessorHarness::setParameter (processor, c.parameter, 0.0f);
        }
    }
}

TEST_F (EditorPainting, FavouriteStarIsFilledOnlyForAFavouritePreset)
{
    auto& window = openEditor (900);
    auto& browser = window.getPresetManager();
    const auto presetPath = browser.getCurrentPresetPath();
    ASSERT_TRUE (presetPath.isNotEmpty());

    // favoriteButton (585, 13, 22, 18): the star's centre is inside its outline.
    const auto& star = childWithId (window, "FAVORITE");
    // One pixel below the bounds' centre, which is still inside the star's outline.
    const auto centre = star.getBounds().getCentre() + juce::Point<int> (0, 1);

    // The test starts from a preset that is not a favourite.
    if (browser.isFavorite (presetPath))
        browser.toggleFavorite (presetPath);

    const auto outlined = snapshot();
    EXPECT_TRUE (isNear (outlined.getPixelAt (centre.x, centre.y), backgroundColour));

    browser.toggleFavorite (presetPath);
    ASSERT_TRUE (browser.isFavorite (presetPath));
    const auto filled = snapshot();
    EXPECT_TRUE (
        isNear (filled.getPixelAt (centre.x, centre.y), backgroundColour.overlaidWith (brightTextColour.withAlpha (0.85f))));

    // The outline alone: its tip is drawn at 0.4 of the text colour, so dimmer than the filled star.
    const auto area = star.getBounds();
    int outlinePixels = 0, brightPixels = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            // Outline pixels above 0.2 brightness and filled pixels above 0.6; the filled star
            // must have more bright pixels than the outline has lit ones.
            outlinePixels += outlined.getPixelAt (x, y).getBrightness() > 0.2f ? 1 : 0;
            brightPixels += filled.getPixelAt (x, y).getBrightness() > 0.6f ? 1 : 0;
        }
    }

    EXPECT_GT (outlinePixels, 20);
    EXPECT_GT (brightPixels, outlinePixels);
}

TEST_F (EditorPainting, GlowLightsOnlyTheSurroundingsOfLogoMetersAndCurves)
{
    // Audio first, so the meters and histories have something to show in both renders.
    playAudio (5.5);

    // Each render builds a fresh editor with the glow flag set, then runs 12 frames and returns a
    // 13th.
    const auto render = [this] (bool glow)
    {
        processor.glowRenderer = glow;
        openEditor (900);

        // A few frames for the meters to rise to the signal.
        for (int count = 0; count < 12; ++count)
            frame();

        return frame();
    };

    const auto withoutGlow = render (false);
    const auto withGlow = render (true);

    // At 900 x 300: the about button (9, 4, 72, 36) holds the logo in (13.5, 8.5, 63, 27); the
    // input meters span x 481.5 to 527.4 and y 209.25 to 263.25 and are lit from the bottom.
    const juce::Rectangle<int> besideTheGlowingShapes[] = { { 13, 5, 64, 2 }, { 478, 240, 3, 20 } };

    // Thin strips just outside the logo and beside the input meters: plain background without
    // glow, lit with it.
    for (const auto area : besideTheGlowingShapes)
    {
        SCOPED_TRACE (area.toString());
        int litPixels = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                EXPECT_TRUE (isNear (withoutGlow.getPixelAt (x, y), backgroundColour)) << x << "," << y;
                litPixels += withGlow.getPixelAt (x, y).getBrightness() > withoutGlow.getPixelAt (x, y).getBrightness() ? 1 : 0;
            }
        }

        // More than a third of each strip must brighten: above 42 of the 128 pixels of the 64 by 2
        // strip, and above 20 of the 60 pixels of the 3 by 20 strip.
        EXPECT_GT (litPixels, area.getWidth() * area.getHeight() / 3);
    }

    // Somewhere along the history the output curve's glow shows above it.
    int litAboveCurves = 0;

    // Rows 45 to 185 over the full width; more than 900 changed pixels means more than one per
    // column on average.
    for (int x = 0; x < 900; ++x)
        for (int y = 45; y < 186; ++y)
            litAboveCurves += withGlow.getPixelAt (x, y) != withoutGlow.getPixelAt (x, y) ? 1 : 0;

    EXPECT_GT (litAboveCurves, 900);

    // Away from every glowing shape the two pictures are the same.
    for (const auto area : { juce::Rectangle<int> (18, 213, 40, 41), juce::Rectangle<int> (320, 12, 260, 21) })
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                ASSERT_EQ (withGlow.getPixelAt (x, y), withoutGlow.getPixelAt (x, y)) << x << "," << y;
}

TEST_F (EditorPainting, HistoryAnimationOffLeavesTheUpperHalfPlain)
{
    playAudio (5.5);

    // Between the top bar and the knobs nothing but the history is drawn.
    const juce::Rectangle<int> historyBand { 0, 45, 900, 140 };

    // Both editors get glow on, so only the animation flag decides what the band shows.
    for (const bool animation : { false, true })
    {
        SCOPED_TRACE (animation ? "animation on" : "animation off");
        processor.animationPlayer = animation;
        processor.glowRenderer = true;
        openEditor (900);
        const auto picture = snapshot();

        int plainPixels = 0;

        for (int y = historyBand.getY(); y < historyBand.getBottom(); ++y)
            for (int x = historyBand.getX(); x < historyBand.getRight(); ++x)
                plainPixels += isNear (picture.getPixelAt (x, y), backgroundColour) ? 1 : 0;

        // The band has 126000 pixels: with animation off every one must be plain, with it on fewer
        // than 113400.
        if (animation)
            EXPECT_LT (plainPixels, historyBand.getWidth() * historyBand.getHeight() * 9 / 10);
        else
            EXPECT_EQ (plainPixels, historyBand.getWidth() * historyBand.getHeight());
    }
}

TEST_F (EditorPainting, GrainCoversTheEditorAndTheGripSitsInTheCorner)
{
    processor.animationPlayer = false;

    for (const int width : { 600, 900, 1800 })
    {
        SCOPED_TRACE (width);
        auto& window = openEditor (width);
        const auto picture = snapshot();
        const auto u = window.getSharedInterface().unit;

        // Plain background areas vary a little from pixel to pixel, but never by more than the grain.
        std::set<juce::uint32> greys;
        // The middle row is expected to cross only background, so every pixel there must be within
        // the grain of it.
        const auto y = static_cast<int> (0.5f * static_cast<float> (window.getHeight()));

        for (int x = 0; x < window.getWidth(); ++x)
        {
            const auto pixel = picture.getPixelAt (x, y);
            EXPECT_TRUE (isNear (pixel, backgroundColour)) << x;
            greys.insert (pixel.getARGB());
        }

        // More than three distinct ARGB values on that row shows the grain actually varies.
        EXPECT_GT (greys.size(), 3u);

        // The grip's three dots: the corner one, one above it and one left of it.
        const auto dot = [&] (float x, float yPos)
        { return picture.getPixelAt (static_cast<int> (x + 0.25f * u), static_cast<int> (yPos + 0.25f * u)); };
        // The corner dot's top-left sits 1.25 u in from the right and bottom edges; dot samples
        // 0.25 u further in.
        const auto gx = static_cast<float> (window.getWidth()) - 1.25f * u;
        const auto gy = static_cast<float> (window.getHeight()) - 1.25f * u;

        // The three dots are the text colour at half alpha over the background, allowed a wider
        // tolerance of 20.
        for (const auto pixel : { dot (gx, gy), dot (gx, gy - u), dot (gx - u, gy) })
            EXPECT_TRUE (
                isNear (pixel, backgroundColour.overlaidWith (textColour.withAlpha (static_cast<juce::uint8> (0x80))), 20))
                << pixel.toDisplayString (true);

        // The fourth position, diagonally inward, has no dot and shows the background.
        EXPECT_TRUE (isNear (dot (gx - u, gy - u), backgroundColour));
    }
}
} // namespace
