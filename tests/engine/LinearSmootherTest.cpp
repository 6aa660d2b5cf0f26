/*
 * Checks LinearSmoother: reset sets the ramp length in samples and a start value, setTargetValue
 * starts a ramp, and getNextValue advances one sample. A ramp adds the same step on every sample
 * but the last, which lands exactly on the target. A new target restarts the ramp from the current
 * value, while a target within epsilon of the old one lets the ramp go on. A smoother with no ramp
 * length jumps straight to its target. Retargets from another thread never produce a value outside
 * the two targets, and isSettled turns true once the ramp is finished and no target is pending.
 */
#include "engine/processor/LinearSmoother.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <thread>

namespace
{
// A sample rate and a ramp time whose product, cut to an int, gives the ramp length in samples.
struct RampCase
{
    double sampleRate;
    double seconds;
    int expectedSteps;
};

// gtest calls this to print a case in failure messages.
void PrintTo (const RampCase& ramp, std::ostream* os) { *os << ramp.expectedSteps << " steps"; }

class LinearSmootherRamp : public testing::TestWithParam<RampCase>
{
};

TEST_P (LinearSmootherRamp, AddsStepOnAllButLastSampleAndLandsExactlyOnTarget)
{
    const auto [sampleRate, seconds, expectedSteps] = GetParam();
    // The cast truncates, so the assert catches a product that falls just below a whole number.
    const auto steps = static_cast<int> (sampleRate * seconds);
    ASSERT_EQ (steps, expectedSteps);

    LinearSmoother smoother;
    smoother.reset (steps, 0.1f);
    smoother.setTargetValue (0.7f);

    // For 960 steps the step is 0.6 / 960. The expected value adds it in float one sample at a
    // time, so exact equality holds only if the smoother adds the same float step on each sample.
    const float step = (0.7f - 0.1f) / static_cast<float> (steps);
    float expected = 0.1f;

    // Steps minus one intermediate values are checked here; the value on sample number steps is
    // the exact target.
    for (int i = 1; i < steps; ++i)
    {
        expected += step;
        ASSERT_EQ (smoother.getNextValue(), expected) << "sample " << i;
    }

    EXPECT_EQ (smoother.getNextValue(), 0.7f);
    EXPECT_EQ (smoother.getNextValue(), 0.7f);
}

// Names each instance after its step count, for example Steps960.
INSTANTIATE_TEST_SUITE_P (ParameterAndBypassRamps, LinearSmootherRamp,
                          testing::Values (RampCase { 48000.0, 0.02, 960 }, RampCase { 48000.0, 0.05, 2400 },
                                           RampCase { 44100.0, 0.05, 2205 }),
                          [] (const auto& testInfo) { return "Steps" + std::to_string (testInfo.param.expectedSteps); });

TEST (LinearSmoother, NewSmootherJumpsUntilARampLengthIsSet)
{
    LinearSmoother smoother;
    EXPECT_EQ (smoother.getNextValue(), 0.0f);

    smoother.setTargetValue (3.0f);
    EXPECT_EQ (smoother.getNextValue(), 3.0f);
    EXPECT_EQ (smoother.getNextValue(), 3.0f);
}

TEST (LinearSmoother, FirstValueAfterResetIsTheResetValue)
{
    LinearSmoother smoother;
    // The ramp started here is abandoned by the next reset, which must return its own value at
    // once despite the earlier target.
    smoother.reset (960, 0.5f);
    smoother.setTargetValue (1.0f);
    smoother.getNextValue();

    smoother.reset (960, -30.0f);
    EXPECT_EQ (smoother.getNextValue(), -30.0f);
    EXPECT_EQ (smoother.getNextValue(), -30.0f);
}

TEST (LinearSmoother, RetargetWithinEpsilonLetsTheRunningRampGoOn)
{
    LinearSmoother reference;
    LinearSmoother retargeted;

    for (auto* smoother : { &reference, &retargeted })
    {
        smoother->reset (100, 0.0f);
        smoother->setTargetValue (1.0f);
    }

    for (int i = 0; i < 100; ++i)
    {
        if (i == 40)
            retargeted.setTargetValue (std::nextafter (1.0f, 0.0f));

        ASSERT_EQ (retargeted.getNextValue(), reference.getNextValue()) << "sample " << i;
    }
}

TEST (LinearSmoother, RetargetDuringARampRestartsFromTheCurrentValue)
{
    LinearSmoother smoother;
    smoother.reset (10, 0.0f);
    smoother.setTargetValue (10.0f);

    for (int i = 0; i < 5; ++i)
        smoother.getNextValue();

    const float reached = smoother.getCurrentValue();
    // After 5 of the 10 steps the value is near 5, and the new ramp spans 10 fresh steps from
    // there: about 5 − 0.5 = 4.5.
    smoother.setTargetValue (0.0f);

    EXPECT_EQ (smoother.getNextValue(), reached + (0.0f - reached) / 10.0f);
}

// A writer thread retargets while the audio thread advances: every value produced must
// lie between the two targets, and the smoother ends on the last target. Run under
// ThreadSanitizer to check the hand-off itself.
TEST (LinearSmoother, RetargetFromAnotherThreadNeverYieldsAHalfMadeRamp)
{
    LinearSmoother smoother;
    smoother.reset (64, 0.0f);

    std::atomic<bool> writerDone { false };
    std::thread writer (
        [&]
        {
            // Flips between the two targets 20000 times while the loop below keeps reading, then
            // leaves 0.25 as the last target.
            for (int i = 0; i < 20000; ++i)
                smoother.setTargetValue ((i % 2) == 0 ? 1.0f : 0.0f);

            smoother.setTargetValue (0.25f);
            writerDone = true;
        });

    while (! writerDone)
    {
        const auto value = smoother.getNextValue();
        ASSERT_TRUE (std::isfinite (value));
        ASSERT_GE (value, -1.0e-6f);
        ASSERT_LE (value, 1.0f + 1.0e-6f);
    }

    writer.join();

    // 64 further samples finish any ramp toward 0.25, however far it had got.
    for (int i = 0; i < 64; ++i)
        smoother.getNextValue();

    EXPECT_EQ (smoother.getNextValue(), 0.25f);
}
} // namespace

namespace
{
// A settled smoother returns its target on every further sample, so a block may skip it.
TEST (LinearSmoother, SettlesOnlyOnceTheRampIsDoneAndNothingIsPending)
{
    LinearSmoother smoother;
    smoother.reset (4, 0.5f);
    EXPECT_FALSE (smoother.isSettled());

    EXPECT_EQ (smoother.getNextValue(), 0.5f);
    EXPECT_TRUE (smoother.isSettled());

    // A four-sample ramp gives three values short of the target, then the target on the fourth
    // call.
    smoother.setTargetValue (1.0f);
    EXPECT_FALSE (smoother.isSettled()) << "a pending target";

    for (int i = 0; i < 3; ++i)
    {
        smoother.getNextValue();
        EXPECT_FALSE (smoother.isSettled()) << "sample " << i;
    }

    EXPECT_EQ (smoother.getNextValue(), 1.0f);
    EXPECT_TRUE (smoother.isSettled());
    EXPECT_EQ (smoother.getTargetValue(), 1.0f);
}
} // namespace
