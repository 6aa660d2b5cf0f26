/*
 * Checks how the game builds rooms from a seed and room coordinates: the room hash, the maze
 * generator, rebuilding a room the same way on return, crossing into neighbours through each side,
 * door gaps against walls, and the bar that closes the door the player came through. Tests set the
 * rules directly through the fixture and move the player with single-tick key steps.
 */
#include "editor/game/KrellixMaze.h"
#include "tests/game/GameFixture.h"

#include <limits>

namespace
{
using krellix::Rules;
using qf::platform::ArrowKey;

class GameRoomsTest : public GameFixture
{
protected:
    // Door bars are walls flagged isDoorBar; this counts them in the current room.
    int countDoorBars()
    {
        return (int) std::count_if (rules().walls.begin(), rules().walls.end(),
                                    [] (const krellix::Wall& w) { return w.isDoorBar; });
    }
};

TEST_F (GameRoomsTest, FirstRoomWithSeedZero)
{
    struct Case
    {
        const char* name;
        bool playing;
        size_t robotCount;
    };

    for (const auto& c : { Case { "ready screen", false, 0 }, Case { "playing", true, 6 } })
    {
        SCOPED_TRACE (c.name);

        if (c.playing)
            rules().startNewGame (0);

        // With seed 0 the hash of room (0, 0) is just the constant 12345, and the ready screen and
        // a started game share that room; only the started game places robots.
        EXPECT_EQ (rules().roomHash (0, 0), 12345u);
        EXPECT_EQ (rules().robotColour, juce::Colour (0xFF006C6C));
        EXPECT_EQ (rules().playerColour, juce::Colour (0xFFFF00FF));
        EXPECT_EQ (rules().vexmoorColour, juce::Colour (0xFF00FFFF));
        EXPECT_FALSE (rules().hasVerticalDoors);
        EXPECT_EQ (rules().walls.size(), 13u); // 2 outer end walls, 4 side pieces, 7 inner segments
        EXPECT_EQ (countDoorBars(), 0);
        ASSERT_EQ (rules().robots.size(), c.robotCount);

        if (c.playing)
        {
            EXPECT_NEAR (rules().robots[0].x, 89.222168f, 1.0e-4f);
            EXPECT_NEAR (rules().robots[0].y, 58.494629f, 1.0e-4f);
        }
    }
}

TEST_F (GameRoomsTest, RoomHashWrapsLikeSignedArithmeticWithoutOverflow)
{
    struct Case
    {
        int rx, ry;
        std::uint32_t seed;
    };

    const Case cases[] = { { 0, 0, 0 },
                           { 1, 0, 0 },
                           { -1, -1, 0 },
                           { 100000, -100000, 0xFFFFFFFFu },
                           { std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0x80000000u } };

    for (const auto& c : cases)
    {
        rules().seed = c.seed;
        // Multiplies in 64 bits from sign-extended coordinates and keeps the low 32 bits, which
        // equals wrapping 32-bit arithmetic; for (1, 0) with seed 0 that is 374761393 + 12345 =
        // 374773738.
        const auto expected = (std::uint64_t) (std::int64_t) c.ry * std::uint64_t { 668265263 } +
                              (std::uint64_t) (std::int64_t) c.rx * std::uint64_t { 374761393 } + c.seed +
                              std::uint64_t { 12345 };
        EXPECT_EQ (rules().roomHash (c.rx, c.ry), (std::uint32_t) (expected & std::uint64_t { 0xFFFFFFFF }))
            << c.rx << ", " << c.ry;
    }
}

TEST_F (GameRoomsTest, EveryMazeReachesAllCells)
{
    for (std::uint32_t state = 0; state < 2000; ++state)
    {
        // Each of 2000 states is spread by an unsigned multiply that wraps, so neighbouring states
        // give unrelated mazes.
        krellix::Random random (state * 2654435761u);
        ASSERT_TRUE (krellix::Maze (random).allCellsReachable()) << state;
    }
}

TEST_F (GameRoomsTest, ReturningToARoomRebuildsTheSameRoom)
{
    startEmptyGame (77);
    // Builds a room, leaves for a neighbour and comes back; walls, robots and player colour must
    // match, so a room depends only on seed and coordinates.
    rules().buildRoom (3, -2);
    const auto walls = rules().walls;
    const auto robots = rules().robots;
    const auto colour = rules().playerColour;

    rules().buildRoom (4, -2);
    rules().buildRoom (3, -2);

    ASSERT_EQ (rules().walls.size(), walls.size());
    for (size_t i = 0; i < walls.size(); ++i)
        EXPECT_TRUE (rules().walls[i].box().x == walls[i].box().x && rules().walls[i].box().y == walls[i].box().y) << i;

    ASSERT_EQ (rules().robots.size(), robots.size());
    for (size_t i = 0; i < robots.size(); ++i)
        EXPECT_TRUE (rules().robots[i].x == robots[i].x && rules().robots[i].y == robots[i].y) << i;

    EXPECT_EQ (rules().playerColour, colour);
}

TEST_F (GameRoomsTest, LeavingThroughEachSideEntersTheNeighbour)
{
    // Seed 2 gives room (0, 0) doors in all four walls.
    struct Case
    {
        const char* name;
        ArrowKey key;
        float startX, startY;
        int roomX, roomY;
        int entrySide;
        float entryX, entryY;
    };

    const Case cases[] = {
        { "right", ArrowKey::right, 240.0f, 112.0f, 1, 0, 'W', 6.0f, 112.0f },
        { "left", ArrowKey::left, 10.0f, 112.0f, -1, 0, 'E', 242.0f, 112.0f },
        { "up", ArrowKey::up, 124.0f, 30.0f, 0, -1, 'S', 124.0f, 202.0f },
        { "down", ArrowKey::down, 124.0f, 190.0f, 0, 1, 'N', 124.0f, 22.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        startEmptyGame (2);
        ASSERT_TRUE (rules().hasVerticalDoors);
        rules().playerX = c.startX;
        rules().playerY = c.startY;

        // At most 40 steps, stopping as soon as the room changes; dying on the way fails the case.
        for (int i = 0; i < 40 && rules().roomX == 0 && rules().roomY == 0; ++i)
        {
            step ({ c.key });
            ASSERT_NE (rules().state, Rules::dying);
        }

        EXPECT_EQ (rules().roomX, c.roomX);
        EXPECT_EQ (rules().roomY, c.roomY);
        EXPECT_EQ (rules().entrySide, c.entrySide);
        EXPECT_EQ (rules().playerX, c.entryX);
        EXPECT_EQ (rules().playerY, c.entryY);
        EXPECT_EQ (rules().roomsVisited, 1);
        EXPECT_EQ (rules().roomTicks, 1); // the tick of the crossing counts in the new room
        // A bar is expected on every west or east entry, and on north or south entries only when
        // the new room has vertical doors.
        EXPECT_EQ (countDoorBars(), (c.entrySide == 'W' || c.entrySide == 'E' || rules().hasVerticalDoors) ? 1 : 0);
    }
}

TEST_F (GameRoomsTest, DoorGapsAndWalls)
{
    startEmptyGame (2);

    struct Case
    {
        const char* name;
        float x, y;
        bool hitsWall, inDoorGap;
    };

    const Case cases[] = {
        { "middle of the room", 124.0f, 112.0f, false, false },
        { "in the west door beside the wall pieces", 1.0f, 112.0f, false, true },
        { "west wall above the door", 1.0f, 40.0f, true, false },
        { "in the north door", 124.0f, 14.0f, false, true },
        { "in the west door overlapping the piece above", 1.0f, 80.0f, true, true },
        { "touching the top wall's edge only", 60.0f, 20.0f, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The player box is 8 by 16; a box that only touches a wall's edge does not hit it, and a
        // box can be in a door gap while still overlapping a wall piece.
        EXPECT_EQ (rules().hitsWall (c.x, c.y, 8.0f, 16.0f), c.hitsWall);
        EXPECT_EQ (rules().isInDoorGap (c.x, c.y, 8.0f, 16.0f), c.inDoorGap);
    }
}

TEST_F (GameRoomsTest, TheEntryDoorIsBarredAndKills)
{
    startEmptyGame (2);
    rules().exitRoom (Rules::right);
    rules().robots.clear();
    ASSERT_EQ (rules().entrySide, 'W');
    // The entered room's west door is barred, so its opening no longer counts as a door gap.
    EXPECT_FALSE (rules().isInDoorGap (1.0f, 112.0f, 8.0f, 16.0f));

    for (int i = 0; i < 10 && rules().state == Rules::playing; ++i)
        step ({ ArrowKey::left });

    EXPECT_EQ (rules().state, Rules::dying);
    // Entering at x 6 and stepping left one unit a tick gives 5, 4, then 3, where the player meets
    // the bar and dies; the position of that step is kept.
    EXPECT_EQ (rules().playerX, 3.0f);
}
} // namespace
