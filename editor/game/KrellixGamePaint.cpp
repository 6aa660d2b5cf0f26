/*
 * Draws the game in virtual-screen coordinates. paint scales and offsets the graphics context
 * once, then draws either the title screen or a room. A room is drawn in layers: walls, bullets,
 * robots, player, enemy, HUD and messages. Each sprite goes through drawSprite, which rebuilds a
 * path from the sheet pixels that count as sprite pixels, may add a glow from the ShadowPainter
 * kept per frame and scale, and fills the path in one colour. Animation frames come from tick
 * counters held in the rules, which these methods only read.
 */
#include "editor/game/KrellixGame.h"

#include "editor/SharedInterface.h"
#include "editor/ThemeColours.h"
#include "editor/game/KrellixPromotions.h"
#include "editor/game/KrellixSlogan.h"
#include "engine/editorlink/AccentColours.h"
#include "engine/processor/VexmoorAudioProcessor.h"

namespace sprites = krellix::sprites;
using krellix::Rules;

namespace
{
// Door bars are the wall colour mixed toward white.
juce::Colour lightened (juce::Colour colour)
{
    // Shrinks each channel's distance from 255 to 62.5% and keeps alpha: a channel of 0 becomes
    // 255 - 159.375, truncated to 95, while 255 stays 255.
    const auto lift = [] (juce::uint8 value) { return (juce::uint8) (int) (255.0f - (255.0f - (float) value) * 0.625f); };
    return juce::Colour (lift (colour.getRed()), lift (colour.getGreen()), lift (colour.getBlue()), colour.getAlpha());
}

const juce::Colour readyMessageColour { 0xFF00FFFF };
} // namespace

void KrellixGame::paint (juce::Graphics& g)
{
    const auto scale = getScreenScale();

    // Nothing is drawn while the scale is zero or negative, because the virtual screen would
    // collapse to nothing.
    if (scale <= 0.0f)
        return;

    // Restores the caller's transform when paint returns, so the scaling below does not leak out.
    const juce::Graphics::ScopedSaveState state (g);
    // Scaling first and then translating puts a virtual point p at origin + scale * p; with scale
    // 2 and origin (10, 0), virtual (128, 112) lands at (266, 224).
    g.addTransform (juce::AffineTransform::scale (scale).translated (getScreenOrigin()));

    // Ready, playing, dying and gameOver all draw the room; only the title state has its own
    // scene.
    if (rules.state == Rules::title)
        drawTitleScreen (g);
    else
        drawRoom (g);
}

void KrellixGame::drawRoom (juce::Graphics& g)
{
    for (const auto& wall : rules.walls)
    {
        // Door bars mark the side the player came in by and are drawn lighter than ordinary walls.
        g.setColour (wall.isDoorBar ? lightened (rules.wallColour) : rules.wallColour);
        g.fillRect (juce::Rectangle<float> (wall.x, wall.y, wall.w, wall.h));
    }

    g.setColour (rules.playerColour);

    // Each active bullet is a 3 x 3 square centred on its position, in the player colour set just
    // above.
    for (const auto& bullet : rules.bullets)
        if (bullet.active)
            g.fillRect (juce::Rectangle<float> (bullet.x - 1.5f, bullet.y - 1.5f, 3.0f, 3.0f));

    // Later calls draw on top, so the player covers robots and the enemy covers both.
    drawRobots (g);
    drawPlayer (g);
    drawVexmoor (g);

    // The ready screen shows the bare room without score or lives.
    if (rules.state != Rules::ready)
        drawHud (g);

    drawMessages (g);
}

void KrellixGame::drawPlayer (juce::Graphics& g)
{
    if (rules.state == Rules::playing)
    {
        // Walking alternates every two ticks while an arrow is held: roomTicks 2 and 3 walk, 4 and
        // 5 stand. Facings 3 to 5 are the up-left, left and down-left directions, which reuse the
        // right-facing frames mirrored.
        const auto walking = rules.anyArrowKeyHeld() && (rules.roomTicks / 2) % 2 == 1;
        const auto mirrored = rules.facing >= 3 && rules.facing <= 5;
        drawSprite (g, rules.playerX, rules.playerY, walking ? sprites::playerWalking : sprites::playerStanding, mirrored,
                    rules.playerColour);
    }
    else if (rules.state == Rules::dying)
    {
        // As dyingTicks counts down, the frame rises from 0 to 3. At 29 or more the raw value is
        // negative and clamps to 0, 14 gives 3 - 56 / 29 = 2, and 0 gives 3.
        const auto frame = juce::jlimit (0, 3, 3 - (4 * rules.dyingTicks) / 29);
        drawSprite (g, rules.playerX, rules.playerY, sprites::playerDying[(size_t) frame], false, rules.playerColour);
    }
}

void KrellixGame::drawVexmoor (juce::Graphics& g)
{
    if (! rules.vexmoorActive)
        return;

    if (rules.vexmoorAppearTicks > 0)
    {
        // The appearance plays frames 0 to 6 at three ticks each as the countdown falls. Counts 1
        // to 3 show frame 6, 4 to 6 show frame 5, and anything above 19 clamps to 0.
        const auto frame = juce::jlimit (0, 6, 6 - (rules.vexmoorAppearTicks - 1) / 3);
        drawSprite (g, rules.vexmoorX, rules.vexmoorY, sprites::enemyAppearing[(size_t) frame], false, rules.vexmoorColour);
        return;
    }

    // Uses the same bounce table as Rules::enemyBox, so the drawn sprite and the hit box move
    // together.
    const auto y = rules.vexmoorY + (float) Rules::bounceOffsets[(size_t) rules.vexmoorFrame];

    // Frames 4 and 5 are the landing of the bounce; the squashed sprite is shifted 3 pixels down
    // to sit on the same floor.
    if (rules.vexmoorFrame == 4 || rules.vexmoorFrame == 5)
        drawSprite (g, rules.vexmoorX, y + 3.0f, sprites::enemySquashed, false, rules.vexmoorColour);
    else
        drawSprite (g, rules.vexmoorX, y, sprites::enemy, false, rules.vexmoorColour);
}

void KrellixGame::drawRobots (juce::Graphics& g)
{
    const auto t = rules.roomTicks;
    // Walking frames swap every two ticks. The idle animation runs six frames of four ticks each,
    // a 24-tick cycle.
    const auto walk = (t / 2) % 2 == 1 ? 1 : 0;
    const auto idleFrame = (t / 4) % 6;

    for (const auto& robot : rules.robots)
    {
        if (robot.alive)
        {
            // Horizontal motion wins, mirrored when stepping left. A robot moving vertically keeps
            // its last faceY, so it shows up or down frames.
            if (robot.faceX != 0)
                drawSprite (g, robot.x, robot.y, sprites::robotSideways[(size_t) walk], robot.faceX < 0, rules.robotColour);
            else if (robot.moving && robot.faceY < 0)
                drawSprite (g, robot.x, robot.y, sprites::robotUp[(size_t) walk], false, rules.robotColour);
            else if (robot.moving)
                drawSprite (g, robot.x, robot.y, sprites::robotDown[(size_t) walk], false, rules.robotColour);
            else
                drawSprite (g, robot.x, robot.y, sprites::robotIdle[(size_t) idleFrame], false, rules.robotColour);
        }
        else if (robot.explosionTicks > 0)
        {
            // Frames run 3 down to 0 as explosionTicks falls, five ticks each (1 to 5 show frame
            // 3). Each frame is centred on the robot's centre (x + 4, y + 5.5), whatever its size.
            const auto& frame = sprites::robotExplosion[(size_t) juce::jlimit (0, 3, 3 - (robot.explosionTicks - 1) / 5)];
            drawSprite (g, robot.x + 4.0f - (float) frame.w / 2.0f, robot.y + 5.5f - (float) frame.h / 2.0f, frame, false,
                        rules.robotColour);
        }
    }
}

void KrellixGame::drawTitleScreen (juce::Graphics& g)
{
    // The title figure and enemy are drawn at double scale. rules.tickTitle hit-tests the shot
    // against the enemy at these same coordinates.
    drawSprite (g, 40.0f, 128.0f, sprites::playerStanding, false, accentColourPrimary.get(), 2.0f);

    // A bright rectangle with a background rectangle inset by 2 pixels leaves a 2-pixel outline.
    // The bubble's tail is built the same way.
    g.setColour (brightTextColour);
    g.fillRect (60, 92, 150, 30);
    g.fillRect (64, 122, 6, 6);
    g.setColour (backgroundColour);
    g.fillRect (62, 94, 146, 26);
    g.fillRect (66, 122, 2, 4);

    // promotionIndex picks the slogan shown in the bubble.
    krellix::slogan::draw (g, krellix::promotions[(size_t) promotionIndex].slogan, pixelFontOfHeight (7.0f), brightTextColour);

    const auto titleFrame = (size_t) rules.titleFrame;
    // The bounce offset is doubled to match the double-scale sprite; frames 4 and 5 shift the
    // squashed sprite by 6 for the same reason.
    const auto y = 120.0f + 2.0f * (float) Rules::bounceOffsets[titleFrame];

    if (titleFrame == 4 || titleFrame == 5)
        drawSprite (g, 170.0f, y + 6.0f, sprites::enemySquashed, false, accentColourSecondary.get(), 2.0f);
    else
        drawSprite (g, 170.0f, y, sprites::enemy, false, accentColourSecondary.get(), 2.0f);

    if (rules.titleShotActive)
    {
        g.setColour (accentColourPrimary.get());
        g.fillRect (juce::Rectangle<float> (rules.titleShotX, rules.titleShotY, 3.0f, 3.0f));
    }
}

void KrellixGame::drawHud (juce::Graphics& g)
{
    g.setColour (rules.playerColour);
    g.setFont (pixelFontOfHeight (9.0f));
    g.drawText (juce::String (rules.score), juce::Rectangle<float> (4.0f, 2.0f, 80.0f, 12.0f), juce::Justification::centredLeft,
                true);

    // The game-over screen shows no lives, since none are left.
    for (int i = 0; i < rules.lives; ++i)
        drawSprite (g, 244.0f - 10.0f * (float) i, 1.0f, sprites::playerStanding, false, rules.playerColour);
}

void KrellixGame::drawMessages (juce::Graphics& g)
{
    // Each message sets its own colour and font and is centred across the 256-pixel-wide box it is
    // given.
    const auto message = [&] (const juce::String& text, float height, juce::Colour colour, juce::Rectangle<float> box)
    {
        g.setColour (colour);
        g.setFont (pixelFontOfHeight (height));
        g.drawText (text, box, juce::Justification::centred, true);
    };

    if (rules.state == Rules::ready)
    {
        message ("PRESS SPACE TO START", 8.0f, readyMessageColour, { 0.0f, 112.0f, 256.0f, 10.0f });
    }
    else if (rules.state == Rules::gameOver)
    {
        message ("GAME OVER", 14.0f, accentColourPrimary.get(), { 0.0f, 90.0f, 256.0f, 16.0f });
        message ("SCORE: " + juce::String (rules.score), 10.0f, brightTextColour, { 0.0f, 112.0f, 256.0f, 12.0f });
        message ("PRESS SPACE TO RESTART", 8.0f, brightTextColour, { 0.0f, 128.0f, 256.0f, 10.0f });
    }
}

// The pixel typeface is resized per call; heights are in virtual-screen pixels because paint has
// already scaled the context.
juce::Font KrellixGame::pixelFontOfHeight (float height) const { return juce::Font (pixelFont).withHeight (height); }

void KrellixGame::drawSprite (juce::Graphics& g, float x, float y, const sprites::Rect& r, bool mirrored, juce::Colour colour,
                              float scale)
{
    drawSprite (g, x, y, r.x, r.y, r.w, r.h, mirrored, colour, scale);
}

void KrellixGame::drawSprite (juce::Graphics& g, float x, float y, int sx, int sy, int w, int h, bool mirrored,
                              juce::Colour colour, float scale)
{
    // The path is built at the origin and moved into place, so a frame's glow is blurred once
    // and reused wherever the sprite goes.
    juce::Path path;

    // Builds one square per opaque sheet pixel. Pixels outside the sheet are skipped, so a
    // rectangle that runs off the sheet draws only its inside part.
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
        {
            const auto px = sx + c, py = sy + r;

            if (px < 0 || py < 0 || px >= spriteSheet.getWidth() || py >= spriteSheet.getHeight() ||
                ! isSpritePixel (spriteSheet.getPixelAt (px, py)))
                continue;

            // Mirroring reverses columns within the frame's width, so column 0 of the sheet lands
            // at w - 1.
            const auto column = mirrored ? w - 1 - c : c;
            path.addRectangle ((float) column * scale, (float) r * scale, scale, scale);
        }

    const juce::Graphics::ScopedSaveState state (g);
    // The translation is applied after the path is built, so the path itself is the same for every
    // position of a frame.
    g.addTransform (juce::AffineTransform::translation (x, y));

    // The glow is added only when the processor's glowRenderer is set and the colour is visible.
    if (shared.processor.glowRenderer && ! colour.isTransparent())
    {
        // The cache key is the frame's sheet corner, the mirroring and the scale. Position and
        // colour are not part of it; the colour is passed in again on every draw.
        auto& glow = glows[{ sx, sy, mirrored, scale }];
        // Passes the colour at alpha 0x80 and 2 * scale as an int: 2 for room sprites, 4 on the
        // title screen.
        glow.setParameters ({ colour.withAlpha ((juce::uint8) 0x80), (int) (2.0f * scale), {}, 0 });
        glow.render (g, path);
    }

    // The solid fill comes after the glow, so the sprite sits on top of its halo.
    g.setColour (colour);
    g.fillPath (path);
}
