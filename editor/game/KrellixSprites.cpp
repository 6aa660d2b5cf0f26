/*
 * Gathers every sprite rectangle of the sheet into one list: the four single rectangles first,
 * then each animation's frames in a fixed order.
 */
#include "editor/game/KrellixSprites.h"

namespace krellix::sprites
{
std::vector<Rect> allRects()
{
    std::vector<Rect> rects { playerStanding, playerWalking, enemy, enemySquashed };

    const auto append = [&rects] (const auto& frames) { rects.insert (rects.end(), frames.begin(), frames.end()); };
    append (playerDying);
    append (robotIdle);
    append (robotSideways);
    append (robotUp);
    append (robotDown);
    append (robotExplosion);
    append (enemyAppearing);
    return rects;
}
} // namespace krellix::sprites
