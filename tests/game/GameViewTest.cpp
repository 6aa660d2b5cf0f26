/*
 * Checks the game as seen in an about view: the scaling of its 256 by 224 virtual screen, what
 * title-screen clicks do, that clicks while playing close the view, that keys stop at the game,
 * crisp sprites with and without glow, walls, door bars and the HUD, and it saves screenshots. The
 * fixture's game sits in plain components placed like the editor and the about view, and closing
 * shows as the view losing its parent.
 */
#include "editor/ThemeColours.h"
#include "engine/editorlink/AccentColours.h"
#include "tests/editor/ControlEvents.h"
#include "tests/game/GameFixture.h"

namespace
{
using krellix::Rules;

// A mouse event at whole component pixels, pressed at the same point it reports.
juce::MouseEvent clickAt (juce::Component& component, int x, int y)
{
    const juce::Point<float> position ((float) x, (float) y);
    return ControlEvents::make (component, position, position, true);
}

// The game inside a stand-in about view inside a stand-in editor.
class GameViewTest : public GameFixture
{
protected:
    GameViewTest()
    {
        editor.setSize (900, 300);
        editor.addAndMakeVisible (view);
        view.setBounds (editor.getLocalBounds());
        view.addAndMakeVisible (*game);
    }

    // Detaches the game, which the base fixture owns and deletes after this class's components are
    // gone.
    ~GameViewTest() override { view.removeChildComponent (game.get()); }

    bool viewIsOpen() const { return view.getParentComponent() == &editor; }

    // The game drawn over the about view's background, as a user sees it.
    juce::Image picture()
    {
        juce::Image image (juce::Image::ARGB, game->getWidth(), game->getHeight(), true);
        juce::Graphics g (image);
        // Filling first lets the non-opaque game's transparent pixels show the background, as in
        // the real view.
        g.fillAll (backgroundColour);
        game->paintEntireComponent (g, false);
        return image;
    }

    static void save (const juce::Image& image, const juce::String& name)
    {
        const auto folder = juce::File (VEXMOOR_SCREENSHOT_FOLDER);
        folder.createDirectory();
        auto file = folder.getChildFile (name + ".png");
        // Deleted first because FileOutputStream appends to an existing file.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        ASSERT_TRUE (stream.openedOk());
        juce::PNGImageFormat().writeImageToStream (image, stream);
    }

    juce::Component editor, view;
};

TEST_F (GameViewTest, VirtualScreenIsScaledToFitAndCentred)
{
    struct Case
    {
        int width, height;
        float scale, originX, originY;
    };

    // The screen scales by the smaller of width / 256 and height / 224 and is centred on the other
    // axis: at 522 by 300 the scale is about 1.339, the screen about 342.9 wide, so it starts (522
    // - 342.9) / 2 ≈ 89.6 from the left; at 256 by 400 it starts (400 - 224) / 2 = 88 down.
    const Case cases[] = {
        { 522, 300, 300.0f / 224.0f, (522.0f - 256.0f * 300.0f / 224.0f) / 2.0f, 0.0f },
        { 1044, 600, 600.0f / 224.0f, (1044.0f - 256.0f * 600.0f / 224.0f) / 2.0f, 0.0f },
        { 512, 448, 2.0f, 0.0f, 0.0f },
        { 256, 400, 1.0f, 0.0f, 88.0f },
    };

    for (const auto& c : cases)
    {
        game->setSize (c.width, c.height);
        EXPECT_FLOAT_EQ (game->getScreenScale(), c.scale) << c.width;
        EXPECT_NEAR (game->getScreenOrigin().x, c.originX, 1.0e-3f) << c.width;
        EXPECT_NEAR (game->getScreenOrigin().y, c.originY, 1.0e-3f) << c.width;
    }

    game->setSize (522, 300);
    EXPECT_NEAR (game->getScreenOrigin().x, 89.6f, 0.05f);
}

TEST_F (GameViewTest, TitleScreenClicks)
{
    game->setSize (512, 448); // two component pixels per virtual pixel

    struct Case
    {
        const char* name;
        int x, y;
        bool opensPage, launchesShot, closesView;
    };

    // At scale 2 the bubble spans virtual 60, 92 to 210, 122, so component x 422 (virtual 211)
    // lies past it; the figure sits near virtual 48, 145.
    const Case cases[] = {
        { "bubble, top-left corner", 120, 184, true, false, false },
        { "bubble, bottom-right corner", 420, 244, true, false, false },
        { "just right of the bubble", 422, 200, false, false, true },
        { "the title figure", 96, 290, false, true, false },
        { "empty screen", 20, 20, false, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        links.opened.clear();
        rules().titleShotActive = false;
        // The view is put back before each click, since the previous case may have closed it.
        editor.addAndMakeVisible (view);

        game->mouseDown (clickAt (*game, c.x, c.y));

        ASSERT_EQ (links.opened.size(), c.opensPage ? 1u : 0u);
        if (c.opensPage)
        {
            EXPECT_TRUE (links.opened[0].toString (false).startsWith ("https://www.quillfen.com/"));
        }

        EXPECT_EQ (rules().titleShotActive, c.launchesShot);
        EXPECT_EQ (viewIsOpen(), ! c.closesView);
        EXPECT_EQ (rules().state, Rules::title);
    }

    // While the shot flies, clicks do nothing at all.
    editor.addAndMakeVisible (view);
    game->launchTitleShot();
    game->mouseDown (clickAt (*game, 20, 20));
    EXPECT_TRUE (viewIsOpen());
}

TEST_F (GameViewTest, AnyClickWhilePlayingClosesTheViewAndTheGameGoesOn)
{
    game->setSize (522, 300);
    rules().startNewGame (0);
    game->mouseDown (clickAt (*game, 250, 150));

    EXPECT_FALSE (viewIsOpen());
    EXPECT_EQ (rules().state, Rules::playing);
    EXPECT_TRUE (game->isTicking());

    tick (5);
    EXPECT_EQ (rules().roomTicks, 5);
}

TEST_F (GameViewTest, EveryKeyPressStopsAtTheGame)
{
    for (const auto& key :
         { juce::KeyPress ('a'), juce::KeyPress (juce::KeyPress::escapeKey), juce::KeyPress (juce::KeyPress::leftKey) })
        EXPECT_TRUE (game->keyPressed (key));

    // Key state changes are reported as handled too, and no key moved the game off the title
    // screen.
    EXPECT_TRUE (game->keyStateChanged (true));
    EXPECT_EQ (rules().state, Rules::title);
}

TEST_F (GameViewTest, SpritesAreCrispSquaresAndGlowOnlyWhenSwitchedOn)
{
    game->setSize (512, 448);

    const auto countLitPixels = [] (const juce::Image& image)
    {
        int lit = 0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                lit += image.getPixelAt (x, y) != backgroundColour ? 1 : 0;
        return lit;
    };

    processor.glowRenderer = false;
    const auto plain = picture();

    // The title figure, drawn at twice the size on a screen of twice the size: every pixel of
    // its area is either fully the figure's colour or untouched.
    for (int y = 256; y < 320; ++y)
        for (int x = 80; x < 112; ++x)
        {
            const auto pixel = plain.getPixelAt (x, y);
            ASSERT_TRUE (pixel == backgroundColour || pixel == accentColourPrimary.get()) << x << ", " << y;
        }

    processor.glowRenderer = true;
    const auto glowing = picture();
    // Glow must light well over 100 more pixels than the plain picture.
    EXPECT_GT (countLitPixels (glowing), countLitPixels (plain) + 100);
}

TEST_F (GameViewTest, WallsDoorBarsAndHud)
{
    game->setSize (512, 448); // two component pixels per virtual pixel
    processor.glowRenderer = false;
    rules().startNewGame (2);
    rules().exitRoom (Rules::right);
    rules().robots.clear();

    const auto countInArea = [] (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y) == colour ? 1 : 0;
        return count;
    };

    const auto playing = picture();
    // At scale 2, component 4, 80 is virtual 2, 40, the wall above the west door, and 4, 240 is
    // virtual 2, 120, inside the barred door of the room entered from the west.
    EXPECT_EQ (playing.getPixelAt (4, 80), juce::Colour (0xFF0000FF)) << "west wall above the door";
    EXPECT_EQ (playing.getPixelAt (4, 240), juce::Colour (0xFF5F5FFF)) << "the bar across the entry door";

    const juce::Rectangle<int> lifeIcons (468, 2, 36, 32), scoreBox (8, 4, 160, 24);

    struct Case
    {
        const char* name;
        int state, lives;
        bool hud;
    };

    for (const auto& c : { Case { "playing", Rules::playing, 3, true }, Case { "ready", Rules::ready, 3, false },
                           Case { "game over", Rules::gameOver, 0, false } })
    {
        SCOPED_TRACE (c.name);
        rules().state = c.state;
        rules().lives = c.lives;
        const auto image = picture();
        // Life icons show only while playing; the score box shows in play and at game over but not
        // on the ready screen.
        EXPECT_EQ (countInArea (image, lifeIcons, rules().playerColour) > 0, c.hud);
        EXPECT_EQ (countInArea (image, scoreBox, rules().playerColour) > 0, c.state != Rules::ready);
    }
}

TEST_F (GameViewTest, Screenshots)
{
    struct Size
    {
        const char* name;
        int width, height;
    };

    for (const auto& size : { Size { "900x300", 522, 300 }, Size { "1800x600", 1044, 600 } })
    {
        game->setSize (size.width, size.height);

        for (const auto glow : { false, true })
        {
            processor.glowRenderer = glow;
            const juce::String suffix = juce::String ("_") + size.name + (glow ? "_glow" : "_plain");

            // Title picture with the shot placed by hand in mid-flight.
            rules().state = Rules::title;
            rules().titleShotActive = true;
            rules().titleShotX = 120.0f;
            rules().titleShotY = 142.0f;
            save (picture(), "game_title" + suffix);

            rules().startNewGame (0);
            // 310 ticks bring the enemy in and partly through its appearing; three ticks up, a
            // shot and four ticks put a bullet in flight.
            tick (310);
            keys->hold ({ qf::platform::ArrowKey::up });
            tick (3);
            keys->releaseAll();
            pressSpace();
            tick (4);
            save (picture(), "game_room" + suffix);

            rules().state = Rules::gameOver;
            rules().lives = 0;
            save (picture(), "game_over" + suffix);

            // Back to the title so the next round's title picture starts from the same screen.
            rules().state = Rules::title;
        }
    }
}
} // namespace
