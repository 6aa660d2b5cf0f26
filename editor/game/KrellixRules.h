#pragma once

#include "editor/game/KrellixEntities.h"
#include "engine/platform/KeyState.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

namespace krellix
{
class Random;

// The game's rules on a virtual screen of 256 x 224 pixels: states, rooms built from
// their coordinates and a per-game seed, the player, robots, bullets and the enemy that
// hunts through walls. All speeds are virtual pixels per tick; one tick is 33 ms.
// Message thread only.
class Rules final
{
public:
    enum State
    {
        title = 0,
        ready = 1,
        playing = 2,
        dying = 3,
        gameOver = 4
    };

    enum Direction
    {
        right = 0,
        up = 2,
        left = 4,
        down = 6
    };

    static constexpr float screenWidth = 256.0f, screenHeight = 224.0f;
    static constexpr float playerWidth = 8.0f, playerHeight = 16.0f;
    static constexpr float enemySize = 8.0f;
    static constexpr int ticksBeforeEnemy = 300;
    static constexpr int enemyAppearingTicks = 21;
    static constexpr int dyingDuration = 28;
    static constexpr int explosionDuration = 20;
    static constexpr int pointsPerRobot = 50;
    static constexpr float doorGapTop = 86.666664f, doorGapBottom = 153.33333f;
    static constexpr float doorGapLeft = 103.2f, doorGapRight = 152.8f;

    static constexpr std::array<float, 8> directionX { 1.0f, 0.707f, 0.0f, -0.707f, -1.0f, -0.707f, 0.0f, 0.707f };
    static constexpr std::array<float, 8> directionY { 0.0f, -0.707f, -1.0f, -0.707f, 0.0f, 0.707f, 1.0f, 0.707f };
    static constexpr std::array<int, 10> bounceOffsets { 0, 2, 4, 8, 16, 16, 8, 4, 2, 0 };
    static constexpr std::array<std::uint32_t, 10> palette { 0xFF6C6C00, 0xFFFFFF00, 0xFFFF0000, 0xFFFFFFFF, 0xFF006C6C,
                                                             0xFFFF00FF, 0xFF00FF00, 0xFF6C6C6C, 0xFF6C006C, 0xFF00FFFF };

    // Starts on the title screen in room (0, 0) with seed 0, without robots.
    Rules();

    // One 33 ms step; the arrow keys are read only while playing.
    void tick (qf::platform::KeyState& keys);

    // A new game with a seed from the wall clock, or with the given one.
    void startNewGame();
    void startNewGame (std::uint32_t newSeed);
    void fireBullet();
    void launchTitleShot();

    bool hitsWall (float x, float y, float w, float h) const;
    bool isInDoorGap (float x, float y, float w, float h) const;
    void exitRoom (int direction);
    void buildRoom (int rx, int ry);

    // Room hash of the coordinates under the current seed, in wrapping 32-bit arithmetic.
    std::uint32_t roomHash (int rx, int ry) const noexcept;

    Box playerBox() const noexcept { return { playerX, playerY, playerWidth, playerHeight }; }
    Box enemyBox() const noexcept;
    bool anyArrowKeyHeld() const noexcept { return keyUp || keyDown || keyLeft || keyRight; }

    int state = title;
    float playerX = 124.0f, playerY = 112.0f;
    int facing = 0;
    int lives = 3;
    std::vector<Robot> robots;
    std::vector<Bullet> bullets;
    std::vector<Wall> walls;
    bool vexmoorActive = false;
    float vexmoorX = 0.0f, vexmoorY = 0.0f;
    int vexmoorCountdown = ticksBeforeEnemy;
    int vexmoorAppearTicks = 0;
    int vexmoorFrame = 0;
    int vexmoorFrameTicks = 0;
    int roomX = 0, roomY = 0;
    int score = 0;
    int roomTicks = 0;
    int dyingTicks = 0;
    int roomsVisited = 0;
    std::uint32_t seed = 0;
    bool keyUp = false, keyDown = false, keyLeft = false, keyRight = false;
    juce::Colour playerColour, robotColour, vexmoorColour;
    const juce::Colour wallColour { 0xFF0000FF };
    bool hasVerticalDoors = false;
    int entrySide = 0; // 'W', 'E', 'N', 'S' or 0
    int titleFrame = 0;
    int titleFrameTicks = 0;
    bool titleShotActive = false;
    float titleShotX = 0.0f, titleShotY = 0.0f;

private:
    void tickTitle();
    void tickPlaying (qf::platform::KeyState& keys);
    void tickDying();
    void movePlayer (qf::platform::KeyState& keys);
    void moveRobots();
    void updateVexmoor();
    void moveBullets();
    void checkCollisions();
    void killPlayer();
    void killRobot (Robot& robot);
    void addOuterWalls();
    void addDoorBar();
    void placeRobots (Random& random);
    bool boxHitsWallOutsideDoors (const Box& box) const;
};
} // namespace krellix
