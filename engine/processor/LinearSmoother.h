#pragma once

#include <atomic>

// A linear ramp for one parameter value, advanced once per sample on the audio thread.
// setTargetValue may be called from any thread: the new target is parked in an atomic
// and taken over by the next getNextValue, so a retarget never interleaves with an
// advance and the audio thread never sees a half-made ramp.
class LinearSmoother final
{
public:
    // Any thread.
    void setTargetValue (float value) noexcept;

    // Audio thread (or while no block is processed). Inline: it runs for every parameter
    // at every sample.
    float getNextValue() noexcept
    {
        // The plain load keeps the per-sample cost of an idle smoother to a read.
        if (hasPendingTarget.load (std::memory_order_relaxed))
            applyPendingTarget();

        if (countdown <= 0)
            return targetValue;

        --countdown;

        if (countdown > 0)
            currentValue += step;
        else
            currentValue = targetValue;

        return currentValue;
    }

    // Only while no block is processed (prepareToPlay).
    void reset (int steps, float value) noexcept;

    // True when every further getNextValue returns the target, until the next retarget.
    bool isSettled() const noexcept { return countdown <= 0 && ! hasPendingTarget.load (std::memory_order_relaxed); }

    float getCurrentValue() const noexcept { return currentValue; }
    float getTargetValue() const noexcept { return targetValue; }
    int getStepsToTarget() const noexcept { return stepsToTarget; }

private:
    void applyPendingTarget() noexcept;
    void retarget (float value) noexcept;

    float currentValue = 0.0f;
    float targetValue = 0.0f;
    int countdown = 1;
    float step = 0.0f;
    int stepsToTarget = 0;

    std::atomic<float> pendingTarget { 0.0f };
    std::atomic<bool> hasPendingTarget { false };
};
