#pragma once

#include "editor/game/KrellixEntities.h"
#include "editor/game/KrellixRandom.h"

#include <array>
#include <cstddef>
#include <vector>

namespace krellix
{
// The inner walls of a room: the play area split into a grid of cells, some grid lines
// between cells walled, repaired so that every cell can be reached from the middle of
// the left side.
class Maze final
{
public:
    static constexpr int columns = 5, rows = 3;
    static constexpr float left = 4.0f, top = 20.0f;
    static constexpr float cellWidth = 49.6f, cellHeight = 66.666664f;
    static constexpr float thickness = 4.0f;

    // Draws the 22 candidate segments from the generator and repairs the result.
    explicit Maze (Random& random);

    // Wall rectangles of the remaining segments: vertical lines first, then horizontal.
    std::vector<Wall> walls() const;

    bool allCellsReachable() const;

private:
    // vertical[k - 1][r]: the segment of inner vertical line k in row r.
    // horizontal[c][k - 1]: the segment of column c below row k.
    std::array<std::array<bool, rows>, columns - 1> vertical {};
    std::array<std::array<bool, rows - 1>, columns> horizontal {};

    using Reached = std::array<std::array<bool, rows>, columns>;

    Reached floodFromLeftMiddle() const;
    bool removeOneSeparatingSegment (const Reached& reached);
};
} // namespace krellix
