/*
 * Checks the game's rules tick by tick: the title screen and its shot, starting a game, movement
 * and facing, bullets, robots, the enemy that arrives after a delay, dying and game over. Each
 * test puts the rules into a known state through the fixture, advances with tick, step or a space
 * press, then reads the fields back.
 */
#include "tests/game/GameFixture.h"

namespace
{
using krellix::Rules;
using qf::platform::ArrowKey;

class GameRulesTest : public GameFixture
{
protected:
    void placeRobot (float x, float y)
    {
        krellix::Robot robot;
        robot.x = x;
        robot.y = y;
        rules().robots.push_back (robot);
    }

    // A robot steps onto the player, who dies on this tick; the robot is then taken away.
    void catchPlayer()
    {
        // Two units below the player, so the robot overlaps on the next tick.
        placeRobot (rules().playerX, rules().playerY + 2.0f);
        tick();
        ASSERT_EQ (rules().state, Rules::dying);
        rules().robots.clear();
    }
};

TEST_F (GameRulesTest, StartsOnTheTitleScreenAndTicksEvery33Milliseconds)
{
    EXPECT_EQ (rules().state, Rules::title);
    EXPECT_EQ (rules().lives, 3);
    EXPECT_EQ (rules().seed, 0u);
    EXPECT_TRUE (game->isTicking());
    EXPECT_EQ (KrellixGame::tickMilliseconds, 33);
    EXPECT_TRUE (game->getWantsKeyboardFocus());
    EXPECT_FALSE (game->isOpaque());
}

TEST_F (GameRulesTest, ShootingTheTitleFigureLeadsToTheReadyScreen)
{
    // The shot only hits while the bouncing figure is low enough: some launch times hit, some miss.
    int hits = 0, misses = 0;

    for (int delay = 0; delay < 30; ++delay)
    {
        // Each delay builds its own game with fresh title state, so the figure's place at launch
        // depends only on the delay.
        auto fakeKeys = std::make_unique<FakeKeyState>();
        KrellixGame titleGame (shared, links, std::move (fakeKeys));
        auto& r = titleGame.getRules();

        for (int i = 0; i < delay; ++i)
            titleGame.timerCallback();

        titleGame.launchTitleShot();

        for (int i = 0; i < 80 && r.titleShotActive; ++i)
            titleGame.timerCallback();

        if (r.state == Rules::ready)
        {
            ++hits;
            EXPECT_EQ (r.roomHash (r.roomX, r.roomY), 12345u);
            EXPECT_TRUE (r.robots.empty());
        }
        else
        {
            ++misses;
            EXPECT_EQ (r.state, Rules::title);
        }
    }

    EXPECT_GT (hits, 0);
    EXPECT_GT (misses, 0);
}

TEST_F (GameRulesTest, SpaceStartsAGameFromReadyAndGameOver)
{
    // Space from either screen resets lives to 3, score to 0, facing to right and the player to
    // 124, 112 in room (0, 0).
    for (const auto from : { Rules::ready, Rules::gameOver })
    {
        rules().state = from;
        rules().score = 500;
        rules().lives = 0;
        pressSpace();
        EXPECT_EQ (rules().state, Rules::playing);
        EXPECT_EQ (rules().lives, 3);
        EXPECT_EQ (rules().score, 0);
        EXPECT_EQ (rules().facing, 0);
        EXPECT_EQ (rules().playerX, 124.0f);
        EXPECT_EQ (rules().playerY, 112.0f);
        EXPECT_EQ (rules().roomX, 0);
        EXPECT_EQ (rules().roomY, 0);
    }
}

TEST_F (GameRulesTest, ArrowKeysMoveThePlayerAndSetTheFacing)
{
    struct Case
    {
        const char* name;
        std::vector<ArrowKey> keys;
        float x, y;
        int facing;
    };

    // Facing counts eighths anticlockwise from right: 0 right, 2 up, 4 left, 6 down. A step moves
    // one unit per axis; left and right together move nothing and keep the new game's facing of 0.
    const Case cases[] = {
        { "right", { ArrowKey::right }, 125.0f, 112.0f, 0 },
        { "up and right", { ArrowKey::up, ArrowKey::right }, 125.0f, 111.0f, 1 },
        { "up", { ArrowKey::up }, 124.0f, 111.0f, 2 },
        { "up and left", { ArrowKey::up, ArrowKey::left }, 123.0f, 111.0f, 3 },
        { "left", { ArrowKey::left }, 123.0f, 112.0f, 4 },
        { "down and left", { ArrowKey::down, ArrowKey::left }, 123.0f, 113.0f, 5 },
        { "down", { ArrowKey::down }, 124.0f, 113.0f, 6 },
        { "down and right", { ArrowKey::down, ArrowKey::right }, 125.0f, 113.0f, 7 },
        { "left and right cancel", { ArrowKey::left, ArrowKey::right }, 124.0f, 112.0f, 0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startEmptyGame (0);
        step (c.keys);
        EXPECT_EQ (rules().playerX, c.x);
        EXPECT_EQ (rules().playerY, c.y);
        EXPECT_EQ (rules().facing, c.facing);
    }
}

TEST_F (GameRulesTest, FirstBulletStartsBesideThePlayerAndFliesTheWayItFaces)
{
    struct Case
    {
        const char* name;
        std::vector<ArrowKey> keys;
        float x, y, vx, vy;
    };

    // A bullet starts from the player's centre (x + 4, y + 8), 6.5 out along x and 10.5 along y in
    // the facing, at speed 3, with diagonals scaled by 0.707; after a step up the player is at
    // 124, 111, centre 128, 119, so the bullet starts at 128, 108.5.
    const Case cases[] = {
        { "new game faces right", {}, 134.5f, 120.0f, 3.0f, 0.0f },
        { "after a step up", { ArrowKey::up }, 128.0f, 108.5f, 0.0f, -3.0f },
        { "after a step left", { ArrowKey::left }, 120.5f, 120.0f, -3.0f, 0.0f },
        { "after a step up and left",
          { ArrowKey::up, ArrowKey::left },
          127.0f - 6.5f * 0.707f,
          119.0f - 10.5f * 0.707f,
          -3.0f * 0.707f,
          -3.0f * 0.707f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startEmptyGame (0);

        if (! c.keys.empty())
            step (c.keys);

        pressSpace();
        ASSERT_EQ (rules().bullets.size(), 1u);
        EXPECT_FLOAT_EQ (rules().bullets[0].x, c.x);
        EXPECT_FLOAT_EQ (rules().bullets[0].y, c.y);
        EXPECT_FLOAT_EQ (rules().bullets[0].vx, c.vx);
        EXPECT_FLOAT_EQ (rules().bullets[0].vy, c.vy);
        EXPECT_TRUE (rules().bullets[0].active);

        pressSpace();
        EXPECT_EQ (rules().bullets.size(), 1u) << "a second shot while one flies";
    }
}

TEST_F (GameRulesTest, BulletDestroysARobotForFiftyPoints)
{
    startEmptyGame (0);
    // On the player's row, right of the first bullet's start; the loop gives the bullet 10 ticks
    // to reach it.
    placeRobot (150.0f, 114.0f);
    pressSpace();

    for (int i = 0; i < 10 && rules().robots[0].alive; ++i)
        tick();

    EXPECT_FALSE (rules().robots[0].alive);
    EXPECT_EQ (rules().score, 50);
    EXPECT_TRUE (rules().bullets.empty());
    EXPECT_EQ (rules().robots[0].explosionTicks, 19); // set to 20 and counted down once in the same tick

    tick (19);
    EXPECT_EQ (rules().robots[0].explosionTicks, 0);
}

TEST_F (GameRulesTest, RobotWalkingIntoAWallExplodes)
{
    startEmptyGame (0);
    rules().walls.push_back ({ 90.0f, 100.0f, 4.0f, 40.0f, false });
    // The robot starts left of the wall and moves right into it within 60 ticks.
    placeRobot (70.0f, 114.0f);

    for (int i = 0; i < 60 && rules().robots[0].alive; ++i)
        tick();

    EXPECT_FALSE (rules().robots[0].alive);
    EXPECT_EQ (rules().robots[0].x, 83.0f); // the first step that touches the wall
    EXPECT_EQ (rules().score, 50);
    EXPECT_EQ (rules().state, Rules::playing);
}

TEST_F (GameRulesTest, EnemyArrivesAfter300TicksAndHarmsOnlyOnceItHasAppeared)
{
    startEmptyGame (0);
    rules().playerX = 20.0f; // standing where it arrives

    // The countdown starts at 300 and falls by one a tick: after 299 ticks it reads 1, and the
    // 300th brings the enemy in at the player's x of 20.
    tick (299);
    EXPECT_FALSE (rules().vexmoorActive);
    EXPECT_EQ (rules().vexmoorCountdown, 1);

    tick();
    ASSERT_TRUE (rules().vexmoorActive);
    EXPECT_EQ (rules().vexmoorX, 20.0f);
    EXPECT_EQ (rules().vexmoorY, 112.0f);
    // The appear counter is 21 on arrival; after 20 more ticks it reads 1 and the player still
    // plays, and the next tick kills.
    EXPECT_EQ (rules().vexmoorAppearTicks, 21);

    tick (20);
    EXPECT_EQ (rules().state, Rules::playing);
    EXPECT_EQ (rules().vexmoorAppearTicks, 1);

    tick();
    EXPECT_EQ (rules().state, Rules::dying);
    EXPECT_EQ (rules().lives, 2);
}

TEST_F (GameRulesTest, EnemyDestroysRobotsItTouches)
{
    startEmptyGame (0);
    // 300 ticks to arrive plus 21 to appear fully, so the enemy can harm by now.
    tick (321);
    ASSERT_TRUE (rules().vexmoorActive);
    ASSERT_EQ (rules().vexmoorAppearTicks, 0);

    placeRobot (rules().vexmoorX, rules().vexmoorY + 2.0f);
    tick();

    EXPECT_FALSE (rules().robots[0].alive);
    EXPECT_EQ (rules().score, 50);
    EXPECT_EQ (rules().state, Rules::playing);
}

TEST_F (GameRulesTest, DyingLasts28TicksThenTheRoomGoesOn)
{
    startEmptyGame (0);
    catchPlayer();
    EXPECT_EQ (rules().lives, 2);
    EXPECT_EQ (rules().dyingTicks, 28);

    pressSpace();
    EXPECT_TRUE (rules().bullets.empty()) << "no shots while dying";

    // dyingTicks starts at 28; after 27 ticks the player is still dying, and the 28th puts them
    // back at the start point with room ticks and enemy countdown reset.
    tick (27);
    EXPECT_EQ (rules().state, Rules::dying);

    tick();
    EXPECT_EQ (rules().state, Rules::playing);
    EXPECT_EQ (rules().playerX, 124.0f);
    EXPECT_EQ (rules().playerY, 112.0f);
    EXPECT_EQ (rules().roomTicks, 0);
    EXPECT_EQ (rules().vexmoorCountdown, 300);
}

TEST_F (GameRulesTest, LosingTheLastLifeEndsInGameOver)
{
    startEmptyGame (0);
    rules().lives = 1;
    rules().score = 150;
    catchPlayer();
    EXPECT_EQ (rules().lives, 0);

    // With the last life lost, the 28 dying ticks lead to game over, which keeps the score and
    // waits for space however long it runs.
    tick (28);
    EXPECT_EQ (rules().state, Rules::gameOver);
    EXPECT_EQ (rules().score, 150);

    tick (100);
    EXPECT_EQ (rules().state, Rules::gameOver);

    pressSpace();
    EXPECT_EQ (rules().state, Rules::playing);
    EXPECT_EQ (rules().lives, 3);
    EXPECT_EQ (rules().score, 0);
}

TEST_F (GameRulesTest, WalkingIntoAWallKills)
{
    startEmptyGame (0);
    // Wall at x 134 and a box 8 wide: from 124 the steps reach 125, 126 (right edge 134, only
    // touching) and 127, where the box overlaps and the player dies; later steps change nothing
    // while dying.
    rules().walls.push_back ({ 134.0f, 100.0f, 4.0f, 40.0f, false });

    for (int i = 0; i < 5; ++i)
        step ({ ArrowKey::right });

    EXPECT_EQ (rules().state, Rules::dying);
    EXPECT_EQ (rules().playerX, 127.0f);
}
} // namespace
