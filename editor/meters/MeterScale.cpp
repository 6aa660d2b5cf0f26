/*
 * Converts levels and gain changes into bar counts on a fixed three-pixel pitch, so a taller meter
 * shows more bars rather than thicker ones.
 */
#include "editor/meters/MeterScale.h"

#include <cmath>

namespace MeterScale
{
float levelToMeterDb (float level) noexcept
{
    // Written so that a NaN level reads as silence rather than as an undefined bar count.
    if (! (level >= 0.001f))
        return floorDb;

    return juce::jlimit (floorDb, 0.0f, 20.0f * std::log10 (level));
}

int levelSegmentCount (float meterHeight, float level) noexcept
{
    // Only whole bars count, and the level maps linearly in dB from -60 to 0. A height of 60 gives
    // 20 slots; a level of 0.1 is -20 dB, giving 20 * 40 / 60 = 13.3, which truncates to 13 bars.
    const auto slots = std::trunc (meterHeight / barPitch);
    return static_cast<int> (slots * (levelToMeterDb (level) - floorDb) / -floorDb);
}

// Half the meter serves each direction; a height of 60 gives 10 bars per side.
int gainSlotsPerDirection (float meterHeight) noexcept { return static_cast<int> (0.5f * meterHeight / barPitch); }

GainBars gainBarsFor (float meterHeight, float gainDb) noexcept
{
    if (std::isnan (gainDb))
        return {};

    // The gain is clamped to ±24 dB before scaling. For example, -12 dB with 10 slots gives ratio
    // -0.5, which is 5 downward bars.
    const auto ratio = juce::jlimit (-gainRangeDb, gainRangeDb, gainDb) / gainRangeDb;
    const auto slots = static_cast<float> (gainSlotsPerDirection (meterHeight));

    if (ratio < 0.0f)
        return { true, static_cast<int> (-ratio * slots) };

    return { false, static_cast<int> (slots * ratio) };
}
} // namespace MeterScale
