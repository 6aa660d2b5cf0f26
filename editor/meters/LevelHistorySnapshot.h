#pragma once

#include <juce_core/juce_core.h>

#include <array>

// The message thread's copy of the processor's two level histories, taken for one paint.
class LevelHistorySnapshot final
{
public:
    using History = juce::Array<float, juce::CriticalSection, 300>;
    static constexpr int maxPoints = 300;

    // Copies each history under its own lock, one after the other and never both held, so the
    // audio thread waits at most for one short copy; the output copy is cut to the input's
    // length, keeping the two curves aligned.
    void copyFrom (const History& input, const History& output);

    int size() const noexcept { return numPoints; }
    const float* getInputPoints() const noexcept { return inputPoints.data(); }
    const float* getOutputPoints() const noexcept { return outputPoints.data(); }

private:
    std::array<float, maxPoints> inputPoints {};
    std::array<float, maxPoints> outputPoints {};
    int numPoints = 0;
};
