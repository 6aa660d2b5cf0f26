#pragma once

// The meters follow the audio thread's per-block values with a little inertia, advanced once
// per paint: gain changes settle more slowly than levels, so the compression reads calmly.
namespace MeterSmoothing
{
constexpr float nextGainDb (float displayedDb, float measuredDb) noexcept { return 0.8f * displayedDb + 0.2f * measuredDb; }

constexpr float nextLevel (float displayedLevel, float measuredLevel) noexcept
{
    return 0.3f * measuredLevel + 0.7f * displayedLevel;
}
} // namespace MeterSmoothing
