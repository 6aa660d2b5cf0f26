#pragma once

#include "editor/ShadowPainter.h"
#include "editor/game/KrellixRules.h"
#include "editor/game/KrellixSprites.h"
#include "engine/platform/KeyState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <memory>
#include <tuple>

class LinkOpener;
class SharedInterface;

// The about view's arcade game: a maze shooter drawn on a virtual screen of 256 x 224
// pixels, scaled to fit and centred. Ticks every 33 ms from construction to destruction,
// also while the about view is closed. Space starts and shoots; the arrow keys are read
// from the system's key state on every playing tick, whichever window has the focus.
class KrellixGame final : public juce::Component, private juce::Timer
{
public:
    static constexpr int tickMilliseconds = 33;

    KrellixGame (SharedInterface& sharedToUse, LinkOpener& linksToUse,
                 std::unique_ptr<qf::platform::KeyState> keysToUse = qf::platform::createSystemKeyState());
    ~KrellixGame() override;

    // Message thread: one tick of the rules, then a repaint.
    void timerCallback() override;

    // Message thread.
    void paint (juce::Graphics& g) override;
    // Message thread: the title screen's bubble opens a product page and its figure shoots;
    // any other click closes the about view.
    void mouseDown (const juce::MouseEvent& e) override;
    // Message thread: space starts a game or shoots; every key stops here.
    bool keyPressed (const juce::KeyPress& key) override;
    bool keyStateChanged (bool isKeyDown) override;

    void startNewGame() { rules.startNewGame(); }
    void fireBullet() { rules.fireBullet(); }
    void launchTitleShot() { rules.launchTitleShot(); }

    const krellix::Rules& getRules() const noexcept { return rules; }
    krellix::Rules& getRules() noexcept { return rules; }
    int getPromotionIndex() const noexcept { return promotionIndex; }
    bool isTicking() const noexcept { return isTimerRunning(); }

    // The virtual screen's scale and top-left corner in this component.
    float getScreenScale() const noexcept;
    juce::Point<float> getScreenOrigin() const noexcept;

    // The sheet every sprite is cut from, decoded once per process through the image cache.
    static juce::Image getSpriteSheet();
    static bool isSpritePixel (juce::Colour pixel) noexcept;

private:
    void drawSprite (juce::Graphics& g, float x, float y, int sx, int sy, int w, int h, bool mirrored, juce::Colour colour,
                     float scale);
    void drawSprite (juce::Graphics& g, float x, float y, const krellix::sprites::Rect& r, bool mirrored, juce::Colour colour,
                     float scale = 1.0f);
    void drawTitleScreen (juce::Graphics& g);
    void drawRoom (juce::Graphics& g);
    void drawPlayer (juce::Graphics& g);
    void drawVexmoor (juce::Graphics& g);
    void drawRobots (juce::Graphics& g);
    void drawHud (juce::Graphics& g);
    void drawMessages (juce::Graphics& g);
    juce::Font pixelFontOfHeight (float height) const;
    void closeAboutView();

    SharedInterface& shared;
    LinkOpener& links;
    std::unique_ptr<qf::platform::KeyState> keys;
    krellix::Rules rules;
    int promotionIndex = 0;
    juce::Image spriteSheet;
    juce::Typeface::Ptr pixelFont;

    // One glow per sprite frame and size, so an unchanged frame is blurred once.
    std::map<std::tuple<int, int, bool, float>, ShadowPainter> glows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KrellixGame)
};
