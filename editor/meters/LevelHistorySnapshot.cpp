/*
 * Copies the two shared histories into fixed arrays of at most 300 points each, holding each
 * history's lock only while its own points are copied.
 */
#include "editor/meters/LevelHistorySnapshot.h"

#include <algorithm>

namespace
{
int copyPoints (const LevelHistorySnapshot::History& history, float* destination, int limit)
{
    const juce::ScopedLock lock (history.getLock());
    const auto count = std::min (history.size(), limit);

    for (int i = 0; i < count; ++i)
        destination[i] = history.getUnchecked (i);

    return count;
}
} // namespace

void LevelHistorySnapshot::copyFrom (const History& input, const History& output)
{
    const auto inputCount = copyPoints (input, inputPoints.data(), maxPoints);
    // numPoints ends as the shorter of the two lengths.
    numPoints = copyPoints (output, outputPoints.data(), inputCount);
}
