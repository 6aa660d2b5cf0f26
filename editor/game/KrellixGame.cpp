/*
 * Runs a small game inside the about view. A timer advances the rules each tick from the polled
 * key state, then repaints. The space key starts a game or fires, depending on the rules' state.
 * Mouse presses are mapped into the virtual screen: on the title screen they can open the chosen
 * promotion or launch the title shot, and any other press closes the about view.
 */
#include "editor/game/KrellixGame.h"

#include "editor/LinkOpener.h"
#include "editor/game/KrellixPromotions.h"

#include <BinaryData.h>

KrellixGame::KrellixGame (SharedInterface& sharedToUse, LinkOpener& linksToUse, std::unique_ptr<qf::platform::KeyState> keysToUse)
    : shared (sharedToUse)
    , links (linksToUse)
    , keys (std::move (keysToUse))
    , promotionIndex (juce::Random::getSystemRandom().nextInt ((int) krellix::promotions.size()))
{
    // Focus is needed for the space key to reach keyPressed.
    setWantsKeyboardFocus (true);
    setOpaque (false);

    spriteSheet = getSpriteSheet();
    pixelFont = juce::Typeface::createSystemTypefaceFor (BinaryData::PixelSquare8_ttf, BinaryData::PixelSquare8_ttfSize);

    startTimer (tickMilliseconds);
}

KrellixGame::~KrellixGame() { stopTimer(); }

juce::Image KrellixGame::getSpriteSheet()
{
    return juce::ImageCache::getFromMemory (BinaryData::GameSpriteSheet_png, BinaryData::GameSpriteSheet_pngSize);
}

bool KrellixGame::isSpritePixel (juce::Colour pixel) noexcept
{
    // A pixel counts as part of a sprite unless every channel is at most 1 or it matches the
    // sheet's background colour exactly.
    const auto nearBlack = pixel.getRed() <= 1 && pixel.getGreen() <= 1 && pixel.getBlue() <= 1;
    const auto background = pixel.getRed() == 0x52 && pixel.getGreen() == 0x02 && pixel.getBlue() == 0x07;
    return ! nearBlack && ! background;
}

void KrellixGame::timerCallback()
{
    // Held keys are read from the key state on each tick rather than from key events.
    rules.tick (*keys);
    repaint();
}

float KrellixGame::getScreenScale() const noexcept
{
    // The smaller of the two fits, so the whole virtual screen shows without distortion, with bars
    // on the longer side.
    return juce::jmin ((float) getHeight() / krellix::Rules::screenHeight,
                       (float) getWidth() * (1.0f / krellix::Rules::screenWidth));
}

juce::Point<float> KrellixGame::getScreenOrigin() const noexcept
{
    const auto s = getScreenScale();
    // The bars are split evenly, centring the screen.
    return { ((float) getWidth() - krellix::Rules::screenWidth * s) / 2.0f,
             ((float) getHeight() - krellix::Rules::screenHeight * s) / 2.0f };
}

bool KrellixGame::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::spaceKey)
    {
        switch (rules.state)
        {
            case krellix::Rules::ready:
            // Other states ignore the space key.
            case krellix::Rules::gameOver: startNewGame(); break;
            case krellix::Rules::playing: fireBullet(); break;
            default: break;
        }
    }

    // Keys stop here, so the about view and the editor never act on the game's keys.
    return true;
}

// Key state changes are swallowed too, for the same reason as in keyPressed.
bool KrellixGame::keyStateChanged (bool) { return true; }

void KrellixGame::mouseDown (const juce::MouseEvent& e)
{
    const auto s = getScreenScale();
    const auto origin = getScreenOrigin();
    // Undoes the scale and origin to get the press in virtual pixels, the units of the hit regions
    // below.
    const auto vx = ((float) e.x - origin.x) / s;
    const auto vy = ((float) e.y - origin.y) / s;

    if (rules.state == krellix::Rules::title)
    {
        // While the title shot is in flight, presses do nothing, not even close the view.
        if (rules.titleShotActive)
            return;

        if (60.0f <= vx && vx <= 210.0f && 92.0f <= vy && vy <= 122.0f)
        {
            const juce::String address (krellix::promotions[(size_t) promotionIndex].address);

            // A promotion with an empty address opens nothing, but the press is still used up.
            if (address.isNotEmpty())
                links.open (juce::URL (address));

            return;
        }

        if (40.0f <= vx && vx <= 56.0f && 128.0f <= vy && vy <= 160.0f)
        {
            // Focus is taken so the game gets the keys once play starts.
            grabKeyboardFocus();
            launchTitleShot();
            return;
        }
    }

    // Reached for presses outside both regions and for every press once the title screen has gone.
    closeAboutView();
}

void KrellixGame::closeAboutView()
{
    // The about view is only taken off the editor; the editor keeps it, and this game, alive.
    if (auto* view = getParentComponent())
        if (auto* editor = view->getParentComponent())
            editor->removeChildComponent (view);
}
