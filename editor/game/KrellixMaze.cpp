/*
 * Builds a room's inner walls from a random generator. Each candidate segment between grid cells
 * is walled with even odds. A repair loop then floods from the left-middle cell and knocks out one
 * wall between a reached and an unreached cell, repeating until every cell is reached. The
 * segments that remain become Wall rectangles centred on their grid lines. The generator is read
 * in a fixed order, so the same generator state always yields the same walls.
 */
#include "editor/game/KrellixMaze.h"

namespace krellix
{
namespace
{
constexpr int maxRepairPasses = 30;
}

Maze::Maze (Random& random)
{
    // All vertical segments are drawn before any horizontal ones; changing this order changes
    // every room built from a given seed.
    for (auto& line : vertical)
        for (auto& segment : line)
            segment = random.next() > 0.5f;

    for (auto& column : horizontal)
        for (auto& segment : column)
            segment = random.next() > 0.5f;

    // Each removal adds at least one cell to the flood, so with 15 cells at most 14 passes are
    // needed and the cap of 30 does not bind.
    for (int pass = 0; pass < maxRepairPasses; ++pass)
    {
        const auto reached = floodFromLeftMiddle();
        bool all = true;

        for (const auto& column : reached)
            for (const auto cell : column)
                all = all && cell;

        // Stops when every cell is reached, or when no wall separates reached from unreached
        // cells.
        if (all || ! removeOneSeparatingSegment (reached))
            break;
    }
}

Maze::Reached Maze::floodFromLeftMiddle() const
{
    Reached reached {};
    // Cell (0, 1) is column 0, row 1: the middle of the left side, next to the west door.
    reached[0][1] = true;

    // Repeats full sweeps until one sweep joins nothing, so the result is the whole region
    // connected to the start cell.
    for (bool grew = true; grew;)
    {
        grew = false;

        const auto join = [&] (int c1, int r1, int c2, int r2)
        {
            // Cells are joined only when exactly one side is reached; two unreached cells stay
            // unreached.
            if (reached[(std::size_t) c1][(std::size_t) r1] != reached[(std::size_t) c2][(std::size_t) r2])
            {
                reached[(std::size_t) c1][(std::size_t) r1] = reached[(std::size_t) c2][(std::size_t) r2] = true;
                grew = true;
            }
        };

        for (int c = 0; c < columns; ++c)
            for (int r = 0; r < rows; ++r)
            {
                if (c + 1 < columns && ! vertical[(std::size_t) c][(std::size_t) r])
                    join (c, r, c + 1, r);

                if (r + 1 < rows && ! horizontal[(std::size_t) c][(std::size_t) r])
                    join (c, r, c, r + 1);
            }
    }

    return reached;
}

bool Maze::removeOneSeparatingSegment (const Reached& reached)
{
    // Vertical segments are scanned first, then horizontal, in index order. The first separating
    // wall found is removed, which keeps the repair deterministic.
    for (int k = 1; k < columns; ++k)
        for (int r = 0; r < rows; ++r)
        {
            auto& segment = vertical[(std::size_t) k - 1][(std::size_t) r];

            if (segment && reached[(std::size_t) k - 1][(std::size_t) r] != reached[(std::size_t) k][(std::size_t) r])
            {
                segment = false;
                return true;
            }
        }

    for (int c = 0; c < columns; ++c)
        for (int k = 1; k < rows; ++k)
        {
            auto& segment = horizontal[(std::size_t) c][(std::size_t) k - 1];

            if (segment && reached[(std::size_t) c][(std::size_t) k - 1] != reached[(std::size_t) c][(std::size_t) k])
            {
                segment = false;
                return true;
            }
        }

    return false;
}

bool Maze::allCellsReachable() const
{
    for (const auto& column : floodFromLeftMiddle())
        for (const auto cell : column)
            if (! cell)
                return false;

    return true;
}

std::vector<Wall> Maze::walls() const
{
    std::vector<Wall> result;

    // Inner vertical line k sits at left + cellWidth * k and is centred on it. For k = 1 the
    // rectangle starts at x = 4 + 49.6 - 2 = 51.6, is 4 wide and is one cell tall.
    for (int k = 1; k < columns; ++k)
        for (int r = 0; r < rows; ++r)
            if (vertical[(std::size_t) k - 1][(std::size_t) r])
                result.push_back (
                    { left + cellWidth * (float) k - thickness / 2, top + cellHeight * (float) r, thickness, cellHeight, false });

    // Horizontal segments are centred on the line below row k - 1 and span one cell width. Neither
    // kind is marked as a door bar.
    for (int c = 0; c < columns; ++c)
        for (int k = 1; k < rows; ++k)
            if (horizontal[(std::size_t) c][(std::size_t) k - 1])
                result.push_back (
                    { left + cellWidth * (float) c, top + cellHeight * (float) k - thickness / 2, cellWidth, thickness, false });

    return result;
}
} // namespace krellix
