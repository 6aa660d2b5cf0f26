/*
 * Handles retargeting: setTargetValue parks a target, applyPendingTarget takes it over on the
 * audio thread, and retarget restarts the ramp from the current value.
 */
#include "engine/processor/LinearSmoother.h"

#include <cmath>

void LinearSmoother::setTargetValue (float value) noexcept
{
    pendingTarget.store (value, std::memory_order_relaxed);
    // The release store after the value store pairs with the acquire exchange, so the audio thread
    // reads this value.
    hasPendingTarget.store (true, std::memory_order_release);
}

void LinearSmoother::reset (int steps, float value) noexcept
{
    stepsToTarget = steps;
    countdown = 1;
    currentValue = value;
    targetValue = value;
}

void LinearSmoother::applyPendingTarget() noexcept
{
    if (hasPendingTarget.exchange (false, std::memory_order_acquire))
        retarget (pendingTarget.load (std::memory_order_relaxed));
}

void LinearSmoother::retarget (float value) noexcept
{
    // Single-precision epsilon: a retarget to (almost) the same value lets a running ramp go on.
    if (std::abs (value - targetValue) < 1.1920929e-7f)
        return;

    targetValue = value;

    if (stepsToTarget > 0)
    {
        countdown = stepsToTarget;
        // Even steps end exactly on the target: from 0 to 1 in 4 steps, step is 0.25 and
        // getNextValue gives 0.25, 0.5, 0.75, then 1.
        step = (value - currentValue) / static_cast<float> (stepsToTarget);
    }
    else
    {
        currentValue = value;
        countdown = 1;
    }
}
