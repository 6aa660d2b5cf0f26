/*
 * Tests the copy of the input and output level histories into a snapshot and the curve geometry
 * drawn from such points. copyFrom is checked for how many points it takes. It is also checked for
 * its locking, taking the output history's lock without keeping the input's. LevelHistoryCurve
 * turns peaks into vertices, with a baseline vertex added at each end. makeLine and makeArea build
 * paths over an inclusive range of those vertices.
 */
#include "editor/meters/LevelHistoryCurve.h"
#include "editor/meters/LevelHistorySnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
// Consecutive values make every copied index checkable by value; the output starts at 1000 so a
// swapped history shows.
void fill (LevelHistorySnapshot::History& history, int size, float first)
{
    for (int i = 0; i < size; ++i)
        history.add (first + static_cast<float> (i));
}

TEST (LevelHistorySnapshot, CopiesAtMostThreeHundredPointsAndNoMoreOutputThanInput)
{
    struct Case
    {
        int inputSize, outputSize, copied;
    };

    // The copy takes the smaller size, capped at 300. For example, 250 / 200 copies 200 and 301 /
    // 301 copies 300. An empty side copies nothing. The points kept are the first of each history,
    // so the values 0 to 299 are expected.
    for (const auto& c : { Case { 300, 300, 300 }, Case { 301, 301, 300 }, Case { 301, 300, 300 }, Case { 250, 200, 200 },
                           Case { 100, 300, 100 }, Case { 1, 1, 1 }, Case { 0, 300, 0 }, Case { 300, 0, 0 } })
    {
        SCOPED_TRACE (testing::Message() << c.inputSize << " / " << c.outputSize);
        LevelHistorySnapshot::History input, output;
        fill (input, c.inputSize, 0.0f);
        fill (output, c.outputSize, 1000.0f);

        // Large enough that a copy beyond its buffers would show under the sanitizers.
        auto snapshot = std::make_unique<LevelHistorySnapshot>();
        snapshot->copyFrom (input, output);

        ASSERT_EQ (snapshot->size(), c.copied);

        for (int i = 0; i < c.copied; ++i)
        {
            EXPECT_EQ (snapshot->getInputPoints()[i], static_cast<float> (i));
            EXPECT_EQ (snapshot->getOutputPoints()[i], 1000.0f + static_cast<float> (i));
        }
    }
}

TEST (LevelHistorySnapshot, WaitsForTheOutputLockWithoutHoldingTheInputLock)
{
    LevelHistorySnapshot::History input, output;
    fill (input, 300, 0.0f);
    fill (output, 300, 0.0f);

    // Another thread holds the output history, as the audio thread does while appending.
    juce::WaitableEvent outputHeld, releaseOutput;
    // The writer holds the output lock until released; waiting on outputHeld makes sure the reader
    // starts only after that.
    std::thread writer (
        [&]
        {
            const juce::ScopedLock lock (output.getLock());
            outputHeld.signal();
            releaseOutput.wait();
        });
    outputHeld.wait();

    auto snapshot = std::make_unique<LevelHistorySnapshot>();
    std::thread reader ([&] { snapshot->copyFrom (input, output); });

    // The reader is now blocked on the output lock; the input history must be free meanwhile.
    juce::Thread::sleep (50);
    // The test thread does not hold this lock, so a successful tryEnter means no other thread does
    // either; it is left again at once.
    const auto inputFree = input.getLock().tryEnter();

    if (inputFree)
        input.getLock().exit();

    // Released only after probing, so the reader can finish and both threads are joined before any
    // check.
    releaseOutput.signal();
    writer.join();
    reader.join();

    EXPECT_TRUE (inputFree);
    EXPECT_EQ (snapshot->size(), 300);
}

struct PathPoint
{
    juce::Path::Iterator::PathElementType type;
    float x, y;
};

// Keeps each element's type and first point, enough to compare moves and lines with vertices.
std::vector<PathPoint> pointsOf (const juce::Path& path)
{
    std::vector<PathPoint> points;
    juce::Path::Iterator it (path);

    while (it.next())
        points.push_back ({ it.elementType, it.x1, it.y1 });

    return points;
}

TEST (LevelHistoryCurve, RunsFromTheBaselineThroughEveryPointBackToTheBaseline)
{
    // 900 x 300 at u = 9: baseline 186, amplitude 135.
    const LevelHistoryCurve shape (900.0f, 300.0f, 9.0f);
    EXPECT_FLOAT_EQ (shape.getBaseline(), 186.0f);

    const float peaks[] = { 0.0f, 1.0f, 2.0f, -1.0f };
    // Four peaks give six vertices: a baseline vertex at x 0, one per peak spaced 900 / 4 = 225
    // apart, and a baseline vertex at the right edge. Peak 1 lands at 186 - 135 = 51.
    const auto vertices = shape.makeVertices (peaks, 4);

    const std::vector<juce::Point<float>> expected {
        { 0.0f, 186.0f },   { 0.0f, 186.0f }, { 225.0f, 51.0f }, { 450.0f, 0.0f }, // above the top: held at the top edge
        { 675.0f, 300.0f },                                                        // below the bottom: held at the bottom edge
        { 900.0f, 186.0f },
    };

    ASSERT_EQ (vertices.size(), expected.size());

    for (size_t i = 0; i < vertices.size(); ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_NEAR (vertices[i].x, expected[i].x, 1e-3f);
        EXPECT_NEAR (vertices[i].y, expected[i].y, 1e-3f);
    }
}

TEST (LevelHistoryCurve, NewestOfThreeHundredPointsSitsOneStepBeforeTheRightEdge)
{
    const LevelHistoryCurve shape (1800.0f, 600.0f, 18.0f);
    std::vector<float> peaks (300, 0.5f);

    const auto vertices = shape.makeVertices (peaks.data(), 300);
    ASSERT_EQ (vertices.size(), 302u);
    // The step is 1800 / 300 = 6, so the newest peak, index 299, sits at 299 × 6 = 1794 as vertex
    // 300, after the leading baseline vertex. A peak of 0.5 lifts it 135 above the baseline of
    // 372.
    EXPECT_NEAR (vertices[300].x, 1794.0f, 1e-2f);
    EXPECT_NEAR (vertices[300].y, 372.0f - 135.0f, 1e-3f);
    EXPECT_EQ (vertices.back().x, 1800.0f);
}

TEST (LevelHistoryCurve, AStretchRunsThroughItsVerticesAndItsAreaStandsOnTheBaseline)
{
    const LevelHistoryCurve shape (900.0f, 300.0f, 9.0f);
    using E = juce::Path::Iterator::PathElementType;

    // Peaks cycle through sevenths so that neighbouring vertices differ.
    std::vector<float> peaks (300);
    for (size_t i = 0; i < peaks.size(); ++i)
        peaks[i] = static_cast<float> (i % 7) / 7.0f;

    const auto vertices = shape.makeVertices (peaks.data(), 300);

    struct Stretch
    {
        size_t first, last;
    };

    // From the left edge, in the middle, and up to the right edge.
    for (const auto& stretch : { Stretch { 0, 40 }, Stretch { 100, 133 }, Stretch { 260, 301 } })
    {
        SCOPED_TRACE (testing::Message() << stretch.first << ".." << stretch.last);

        // The range is inclusive: one element per vertex, the first a new subpath. The stretch
        // 260..301 takes in the trailing baseline vertex.
        const auto line = pointsOf (LevelHistoryCurve::makeLine (vertices, stretch.first, stretch.last));
        ASSERT_EQ (line.size(), stretch.last - stretch.first + 1);
        EXPECT_EQ (line.front().type, E::startNewSubPath);

        for (size_t i = 0; i < line.size(); ++i)
            EXPECT_EQ (juce::Point<float> (line[i].x, line[i].y), vertices[stretch.first + i]);

        const auto area = pointsOf (shape.makeArea (vertices, stretch.first, stretch.last));
        // The area adds three elements: a start on the baseline under the first vertex, a drop to
        // the baseline under the last, and a close.
        ASSERT_EQ (area.size(), line.size() + 3);
        EXPECT_EQ (juce::Point<float> (area.front().x, area.front().y), juce::Point<float> (vertices[stretch.first].x, 186.0f));
        EXPECT_EQ (juce::Point<float> (area[area.size() - 2].x, area[area.size() - 2].y),
                   juce::Point<float> (vertices[stretch.last].x, 186.0f));
        EXPECT_EQ (area.back().type, E::closePath);
    }
}
} // namespace
