/*
 * Runs the game as a state machine driven by tick: title, ready, playing, dying and gameOver. Each
 * room is rebuilt from a hash of its grid coordinates and the game seed, so colours, doors, maze
 * and robots repeat when the player comes back. A playing tick reads the arrow keys and then moves
 * the player, robots, enemy and bullets before resolving collisions; each later step runs only
 * while the state is still playing. Touching any wall outside an open door gap kills the player,
 * and a robot touching one explodes.
 */
#include "editor/game/KrellixRules.h"

#include "editor/game/KrellixMaze.h"
#include "editor/game/KrellixRandom.h"

#include <algorithm>
#include <cmath>

namespace krellix
{
namespace
{
constexpr float playerStartX = 124.0f, playerStartY = 112.0f;
constexpr float enemyArrivalX = 20.0f, enemyArrivalY = 112.0f;
constexpr float titleShotStartX = 56.0f, titleShotStartY = 142.0f;
constexpr float bulletSpeed = 3.0f;
constexpr int maxRobotAttempts = 30;

int sign (float value) noexcept { return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0); }

// One step toward the target along one axis, none when within half a pixel.
int stepToward (float distance) noexcept { return distance > 0.5f ? 1 : (distance < -0.5f ? -1 : 0); }
} // namespace

// Robots are placed only in the playing state, so a room built here before a game starts has walls
// but no robots.
Rules::Rules() { buildRoom (roomX, roomY); }

std::uint32_t Rules::roomHash (int rx, int ry) const noexcept
{
    // Wrapping unsigned arithmetic gives the bits a signed sum would have without overflow.
    return static_cast<std::uint32_t> (ry) * 668265263u + static_cast<std::uint32_t> (rx) * 374761393u + seed + 12345u;
}

Box Rules::enemyBox() const noexcept
{
    // The enemy's hit box follows the same bounce offset the painter uses, so it moves with the
    // drawn sprite.
    return { vexmoorX, vexmoorY + (float) bounceOffsets[(size_t) vexmoorFrame], enemySize, enemySize };
}

void Rules::startNewGame()
{
    // The low 32 bits of the wall clock in milliseconds: a new maze every game.
    startNewGame (static_cast<std::uint32_t> (juce::Time::currentTimeMillis()));
}

void Rules::startNewGame (std::uint32_t newSeed)
{
    // Clearing entrySide before building means the first room has no door bar. state is set to
    // playing first so buildRoom places robots.
    lives = 3;
    roomX = roomY = score = facing = roomTicks = roomsVisited = entrySide = 0;
    seed = newSeed;
    state = playing;
    buildRoom (0, 0);
    playerX = playerStartX;
    playerY = playerStartY;
}

void Rules::fireBullet()
{
    // Only one bullet may be in flight; spent bullets are erased at the end of checkCollisions,
    // which frees the slot.
    if (std::any_of (bullets.begin(), bullets.end(), [] (const Bullet& b) { return b.active; }))
        return;

    const auto dx = directionX[(size_t) facing], dy = directionY[(size_t) facing];
    // The bullet starts 6.5 and 10.5 pixels from the player's centre (x + 4, y + 8) along the
    // facing direction and moves bulletSpeed times that direction each tick.
    bullets.push_back ({ playerX + 4.0f + 6.5f * dx, playerY + 8.0f + 10.5f * dy, bulletSpeed * dx, bulletSpeed * dy, true });
}

void Rules::launchTitleShot()
{
    titleShotActive = true;
    titleShotX = titleShotStartX;
    titleShotY = titleShotStartY;
}

bool Rules::hitsWall (float x, float y, float w, float h) const
{
    const Box box { x, y, w, h };
    return std::any_of (walls.begin(), walls.end(), [&box] (const Wall& wall) { return wall.box().overlaps (box); });
}

bool Rules::isInDoorGap (float x, float y, float w, float h) const
{
    // Gaps are tested with the box's centre. The side the player entered by is excluded because
    // its gap holds a door bar, and the top and bottom count only in rooms with vertical doors.
    const auto cx = x + w / 2.0f, cy = y + h / 2.0f;
    const auto inSideGap = doorGapTop < cy && cy < doorGapBottom;
    const auto inTopGap = doorGapLeft < cx && cx < doorGapRight;

    return (entrySide != 'W' && x < 8.0f && inSideGap) || (entrySide != 'E' && x + w > 248.0f && inSideGap) ||
           (hasVerticalDoors && entrySide != 'N' && y < 24.0f && inTopGap) ||
           (hasVerticalDoors && entrySide != 'S' && y + h > 216.0f && inTopGap);
}

bool Rules::boxHitsWallOutsideDoors (const Box& box) const
{
    // A wall overlap is forgiven only inside an open door gap, which lets the player and robots
    // pass through the opening in an outer wall.
    return hitsWall (box.x, box.y, box.w, box.h) && ! isInDoorGap (box.x, box.y, box.w, box.h);
}

void Rules::exitRoom (int direction)
{
    // roomsVisited drives the speed-up of robots and the enemy.
    ++roomsVisited;

    switch (direction)
    {
        case right:
            ++roomX;
            entrySide = 'W';
            break;
        case left:
            --roomX;
            entrySide = 'E';
            break;
        case up:
            --roomY;
            entrySide = 'S';
            break;
        case down:
            ++roomY;
            entrySide = 'N';
            break;
        default: break;
    }

    // entrySide is set before the rebuild so addDoorBar bars the door the player just came
    // through.
    buildRoom (roomX, roomY);

    // The player is placed just inside the door opposite the exit, at the same spots the gaps are
    // centred on.
    switch (entrySide)
    {
        case 'W':
            playerX = 6.0f;
            playerY = 112.0f;
            break;
        case 'E':
            playerX = 242.0f;
            playerY = 112.0f;
            break;
        case 'N':
            playerX = 124.0f;
            playerY = 22.0f;
            break;
        case 'S':
            playerX = 124.0f;
            playerY = 202.0f;
            break;
        default: break;
    }

    bullets.clear();
    vexmoorActive = false;
    vexmoorCountdown = ticksBeforeEnemy;
    roomTicks = 0;
}

void Rules::buildRoom (int rx, int ry)
{
    walls.clear();
    robots.clear();
    bullets.clear();
    vexmoorActive = false;
    vexmoorCountdown = ticksBeforeEnemy;

    Random random (roomHash (rx, ry));

    // Picks three palette indices: a in 0 to 9, b offset from a by 1 to 8, and c offset from b by
    // 1 to 7. For example, a = 3 with a raw offset of 2 gives b = 6. A raw offset of 6 then gives
    // c = 13 % 10 = 3, which equals a and is bumped to 4.
    const auto a = (int) (random.next() * 10.0f);
    const auto b = (a + 1 + (int) (random.next() * 8.0f)) % 10;
    auto c = (b + 1 + (int) (random.next() * 7.0f)) % 10;

    if (c == a)
        c = (c + 1) % 10;

    robotColour = juce::Colour (palette[(size_t) a]);
    playerColour = juce::Colour (palette[(size_t) b]);
    vexmoorColour = juce::Colour (palette[(size_t) c]);

    // Doors, the maze and then the robots draw from the same generator in this order, so the whole
    // room follows from the one hash.
    hasVerticalDoors = random.next() > 0.5f;

    addOuterWalls();
    addDoorBar();

    const auto inner = Maze (random).walls();
    walls.insert (walls.end(), inner.begin(), inner.end());

    if (state == playing)
        placeRobots (random);
}

void Rules::addOuterWalls()
{
    // Top and bottom walls at y = 16 and y = 220 are split around the door gap only when the room
    // has vertical doors; otherwise they are solid.
    for (const auto y : { 16.0f, 220.0f })
    {
        if (hasVerticalDoors)
        {
            walls.push_back ({ 0.0f, y, doorGapLeft, 4.0f, false });
            walls.push_back ({ doorGapRight, y, screenWidth - doorGapRight, 4.0f, false });
        }
        else
        {
            walls.push_back ({ 0.0f, y, screenWidth, 4.0f, false });
        }
    }

    // The side walls are always split, so every room has east and west openings.
    for (const auto x : { 0.0f, 252.0f })
    {
        walls.push_back ({ x, 20.0f, 4.0f, doorGapTop - 20.0f, false });
        walls.push_back ({ x, doorGapBottom, 4.0f, 220.0f - doorGapBottom, false });
    }
}

void Rules::addDoorBar()
{
    // Bars are 4 pixels thick and flagged isDoorBar; they count as walls for every collision test.
    const auto sideBar = [this] (float x) { walls.push_back ({ x, doorGapTop, 4.0f, doorGapBottom - doorGapTop, true }); };
    const auto endBar = [this] (float y) { walls.push_back ({ doorGapLeft, y, doorGapRight - doorGapLeft, 4.0f, true }); };

    switch (entrySide)
    {
        case 'W': sideBar (0.0f); break;
        case 'E': sideBar (252.0f); break;
        case 'N':
            // A north or south bar is needed only when that side has an opening; without vertical
            // doors the outer wall is already solid.
            if (hasVerticalDoors)
                endBar (16.0f);
            break;
        case 'S':
            if (hasVerticalDoors)
                endBar (220.0f);
            break;
        default: break;
    }
}

void Rules::placeRobots (Random& random)
{
    // Three to six robots per room.
    const auto count = 3 + (int) (random.next() * 4.0f);

    for (int i = 0; i < count; ++i)
    {
        // Each robot gets up to 30 tries; if all of them fail, that robot is left out, so a
        // crowded room can have fewer.
        for (int attempt = 0; attempt < maxRobotAttempts; ++attempt)
        {
            // x falls in 12 to 236 and y in 28 to 201, keeping robots off the outer walls.
            const auto x = random.next() * 224.0f + 12.0f;
            const auto y = random.next() * 173.0f + 28.0f;
            // Keeps robot centres at least 40 pixels from (128, 120), the player's start centre
            // (124 + 4, 112 + 8).
            const auto tooClose = std::hypot (x + 4.0f - 128.0f, y + 5.5f - 120.0f) < 40.0f;

            if (! tooClose && ! hitsWall (x, y, Robot::width, Robot::height))
            {
                Robot robot;
                robot.x = x;
                robot.y = y;
                robots.push_back (robot);
                break;
            }
        }
    }
}

void Rules::tick (qf::platform::KeyState& keys)
{
    switch (state)
    {
        case title: tickTitle(); break;
        case playing: tickPlaying (keys); break;
        case dying: tickDying(); break;
        default: break;
    }

    // Explosions count down in every state, so they finish playing even after the player dies.
    for (auto& robot : robots)
        if (! robot.alive && robot.explosionTicks > 0)
            --robot.explosionTicks;
}

void Rules::tickTitle()
{
    // The title enemy advances one of ten frames every three ticks, a 30-tick bounce cycle.
    if (++titleFrameTicks >= 3)
    {
        titleFrameTicks = 0;
        titleFrame = (titleFrame + 1) % 10;
    }

    if (! titleShotActive)
        return;

    titleShotX += 3.0f;
    const auto top = 120.0f + 2.0f * (float) bounceOffsets[(size_t) titleFrame];

    // Hits a 16 x 16 area at x 170 and the current bounce height, matching where drawTitleScreen
    // draws the double-scale enemy.
    if (170.0f <= titleShotX && titleShotX <= 186.0f && top <= titleShotY && titleShotY <= top + 16.0f)
    {
        titleShotActive = false;
        // Hitting the title enemy rebuilds the current room while not playing, so the ready screen
        // shows walls without robots.
        state = ready;
        buildRoom (roomX, roomY);
    }

    if (titleShotX > screenWidth)
        titleShotActive = false;
}

void Rules::tickPlaying (qf::platform::KeyState& keys)
{
    movePlayer (keys);

    // Each step is skipped once an earlier one has killed the player, so no further movement or
    // scoring happens in the dying state.
    if (state == playing)
        moveRobots();

    if (state == playing)
        updateVexmoor();

    if (state == playing)
        moveBullets();

    if (state == playing)
        checkCollisions();

    if (state == playing)
        ++roomTicks;
}

void Rules::movePlayer (qf::platform::KeyState& keys)
{
    using qf::platform::ArrowKey;
    keyUp = keys.isArrowKeyDown (ArrowKey::up);
    keyDown = keys.isArrowKeyDown (ArrowKey::down);
    keyLeft = keys.isArrowKeyDown (ArrowKey::left);
    keyRight = keys.isArrowKeyDown (ArrowKey::right);

    const auto dx = (keyRight ? 1 : 0) - (keyLeft ? 1 : 0);
    const auto dy = (keyDown ? 1 : 0) - (keyUp ? 1 : 0);

    if (dx == 0 && dy == 0)
        return;

    // Turns the key direction into an eighth of a turn, counted anticlockwise on screen from east.
    // Right gives 0, up gives atan2(-1, 0) = -pi/2, so e = -2 and facing 2, left gives 4, and down
    // gives 6.
    const auto e = (int) std::round (std::atan2 ((double) dy, (double) dx) * 4.0 / juce::MathConstants<double>::pi);
    facing = ((8 - e) % 8 + 8) % 8;
    // Positions are rounded after each step, so the player stays on whole pixels.
    playerX = std::round (playerX + (float) dx);
    playerY = std::round (playerY + (float) dy);

    // The wall test runs before the exit test; only an open door gap lets the player reach the
    // screen edge alive.
    if (boxHitsWallOutsideDoors (playerBox()))
    {
        killPlayer();
        return;
    }

    // The room changes when the player's centre leaves the screen. Upward and downward exits exist
    // only in rooms with vertical doors.
    if (playerX + 4.0f < 0.0f)
        exitRoom (left);
    else if (playerX + 4.0f > screenWidth)
        exitRoom (right);
    else if (hasVerticalDoors && playerY + 8.0f < 16.0f)
        exitRoom (up);
    else if (hasVerticalDoors && playerY + 8.0f > screenHeight)
        exitRoom (down);
}

void Rules::moveRobots()
{
    // Robots step every 3 ticks in the first three rooms, every 2 in the next three, and every
    // tick from the seventh room on.
    const auto period = std::max (1, 3 - roomsVisited / 3);
    const auto stepping = roomTicks % period == 0;

    for (auto& robot : robots)
    {
        if (! robot.alive)
            continue;

        if (stepping)
        {
            const auto fx = (playerX + 4.0f) - (robot.x + 4.0f);
            const auto fy = (playerY + 8.0f) - (robot.y + 5.5f);
            int stepX = 0, stepY = 0;

            // A robot steps one pixel along the axis with the larger gap, preferring horizontal on
            // ties, and holds still within half a pixel.
            if (std::abs (fx) >= std::abs (fy) && std::abs (fx) > 0.5f)
                stepX = sign (fx);
            else if (std::abs (fy) > 0.5f)
                stepY = sign (fy);

            robot.x = std::round (robot.x + (float) stepX);
            robot.y = std::round (robot.y + (float) stepY);
            // faceX becomes 0 on vertical steps so the painter picks up or down frames; faceY
            // keeps its last non-zero value.
            robot.faceX = stepX;

            if (stepY != 0)
                robot.faceY = stepY;

            robot.moving = stepX != 0 || stepY != 0;
        }

        // Robots walk straight at the player and blow up on whatever wall is in the way.
        if (boxHitsWallOutsideDoors (robot.box()))
            killRobot (robot);
    }
}

void Rules::updateVexmoor()
{
    if (! vexmoorActive)
    {
        // The countdown runs only on playing ticks. When it expires, the enemy appears at (20,
        // 112) beside the west door.
        if (--vexmoorCountdown <= 0)
        {
            vexmoorActive = true;
            vexmoorX = enemyArrivalX;
            vexmoorY = enemyArrivalY;
            vexmoorAppearTicks = enemyAppearingTicks;
            vexmoorFrame = 0;
            vexmoorFrameTicks = 0;
        }

        return;
    }

    if (vexmoorAppearTicks > 0)
    {
        --vexmoorAppearTicks;
        return;
    }

    if (++vexmoorFrameTicks >= 3)
    {
        vexmoorFrameTicks = 0;
        vexmoorFrame = (vexmoorFrame + 1) % 10;
    }

    // The enemy steps every 4 ticks in the first two rooms, then every 3, 2 and finally every tick
    // from the seventh room on.
    const auto period = std::max (1, 4 - roomsVisited / 2);

    if (roomTicks % period == 0)
    {
        // Both axes step on the same tick, so the enemy moves diagonally. The vertical target
        // includes the bounce offset, so it homes in with its drawn position.
        vexmoorX += (float) stepToward ((playerX + 4.0f) - (vexmoorX + 4.0f));
        vexmoorY += (float) stepToward ((playerY + 8.0f) - (vexmoorY + (float) bounceOffsets[(size_t) vexmoorFrame] + 4.0f));
    }

    // Only the vertical position is clamped, to 20 to 196.
    vexmoorY = juce::jlimit (20.0f, 196.0f, vexmoorY);
}

void Rules::moveBullets()
{
    for (auto& bullet : bullets)
    {
        if (! bullet.active)
            continue;

        bullet.x += bullet.vx;
        bullet.y += bullet.vy;

        const auto box = bullet.box();

        // Bullets stop at the screen margins or on any wall rectangle, door bars included.
        if (bullet.x < -5.0f || bullet.x > 261.0f || bullet.y < 11.0f || bullet.y > 229.0f ||
            hitsWall (box.x, box.y, box.w, box.h))
            bullet.active = false;
    }
}

void Rules::checkCollisions()
{
    for (auto& bullet : bullets)
    {
        if (! bullet.active)
            continue;

        // Each bullet destroys at most one robot, the first live one it overlaps in vector order.
        const auto hit =
            std::find_if (robots.begin(), robots.end(),
                          [&bullet] (const Robot& robot) { return robot.alive && robot.box().overlaps (bullet.box()); });

        if (hit != robots.end())
        {
            killRobot (*hit);
            bullet.active = false;
        }
    }

    const auto player = playerBox();
    const auto caught = std::any_of (robots.begin(), robots.end(),
                                     [&player] (const Robot& robot) { return robot.alive && robot.box().overlaps (player); });

    if (caught)
    {
        killPlayer();
        return;
    }

    // The enemy is harmless while appearing. Once out, it kills the player on contact and destroys
    // any robot it touches; those robots still add to the score through killRobot.
    if (vexmoorActive && vexmoorAppearTicks <= 0)
    {
        const auto enemy = enemyBox();

        if (enemy.overlaps (player))
        {
            killPlayer();
            return;
        }

        for (auto& robot : robots)
            if (robot.alive && robot.box().overlaps (enemy))
                killRobot (robot);
    }

    bullets.erase (std::remove_if (bullets.begin(), bullets.end(), [] (const Bullet& b) { return ! b.active; }), bullets.end());
}

void Rules::killPlayer()
{
    // Repeated calls while already dying are ignored, so a tick with several hits costs only one
    // life.
    if (state != playing)
        return;

    --lives;
    state = dying;
    dyingTicks = dyingDuration;
}

void Rules::killRobot (Robot& robot)
{
    robot.alive = false;
    robot.explosionTicks = explosionDuration;
    score += pointsPerRobot;
}

void Rules::tickDying()
{
    if (--dyingTicks > 0)
        return;

    // The player respawns at the start position in the same room. Live robots stay where they are,
    // and the enemy's countdown starts again.
    if (lives > 0)
    {
        playerX = playerStartX;
        playerY = playerStartY;
        bullets.clear();
        vexmoorActive = false;
        vexmoorCountdown = ticksBeforeEnemy;
        roomTicks = 0;
        state = playing;
    }
    else
    {
        // tick has no case for gameOver, so the rules stay here until startNewGame is called.
        state = gameOver;
    }
}
} // namespace krellix
