#pragma once

#include <cmath>
#include <limits>

// A decibel-to-gain conversion that keeps its last result: smoothed values only move
// while a ramp runs, and the same input always gives the same float, so skipping the
// power function at rest changes no output bit.
class CachedDecibelGain final
{
public:
    float operator() (float decibels) noexcept
    {
        if (decibels != lastDecibels)
        {
            lastDecibels = decibels;
            gain = std::pow (10.0f, decibels * 0.05f);
        }

        return gain;
    }

private:
    float lastDecibels = std::numeric_limits<float>::quiet_NaN();
    float gain = 1.0f;
};
