/*
 * Fixed rectangles on the sprite sheet, in sheet pixels. There are single rectangles and arrays of
 * animation frames, each frame given as x, y, width and height, with allRects collecting them all.
 */
#pragma once

#include <array>
#include <vector>

// Where each sprite sits on the game's sprite sheet, in sheet pixels.
namespace krellix::sprites
{
// Top-left corner, then width and height, all in sheet pixels.
struct Rect
{
    int x, y, w, h;
};

// Every rectangle below lies inside the sheet: the furthest right edge is 159 + 16 = 175 and the
// lowest bottom is 84 + 5 = 89.
inline constexpr int sheetWidth = 528, sheetHeight = 180;

inline constexpr Rect playerStanding { 0, 0, 8, 16 };
inline constexpr Rect playerWalking { 27, 0, 8, 16 };
// Frames are one row taller than the standing player (17 against 16) and sit 9 pixels apart along
// x, an 8-pixel frame plus a 1-pixel gap.
inline constexpr std::array<Rect, 4> playerDying { { { 0, 68, 8, 17 }, { 9, 68, 8, 17 }, { 18, 68, 8, 17 }, { 27, 68, 8, 17 } } };
inline constexpr std::array<Rect, 6> robotIdle {
    { { 88, 0, 8, 11 }, { 97, 0, 8, 11 }, { 106, 0, 8, 11 }, { 115, 0, 8, 11 }, { 124, 0, 8, 11 }, { 133, 0, 8, 11 } }
};
inline constexpr std::array<Rect, 2> robotSideways { { { 88, 13, 8, 11 }, { 97, 13, 8, 11 } } };
inline constexpr std::array<Rect, 2> robotUp { { { 115, 26, 8, 12 }, { 133, 26, 8, 12 } } };
inline constexpr std::array<Rect, 2> robotDown { { { 88, 26, 8, 12 }, { 106, 26, 8, 12 } } };
// These frames are twice a robot frame's width; the last is the tallest at 18 rows.
inline constexpr std::array<Rect, 4> robotExplosion {
    { { 142, 6, 16, 11 }, { 159, 6, 16, 11 }, { 142, 23, 16, 13 }, { 159, 20, 16, 18 } }
};
inline constexpr std::array<Rect, 7> enemyAppearing { { { 88, 40, 8, 8 },
                                                        { 97, 40, 8, 8 },
                                                        { 106, 40, 8, 8 },
                                                        { 115, 40, 8, 8 },
                                                        { 124, 40, 8, 8 },
                                                        { 133, 40, 8, 8 },
                                                        { 142, 40, 8, 8 } } };
inline constexpr Rect enemy { 133, 49, 8, 8 };
inline constexpr Rect enemySquashed { 88, 84, 8, 5 };

// Every rectangle above, for checks of the sheet.
std::vector<Rect> allRects();
} // namespace krellix::sprites
