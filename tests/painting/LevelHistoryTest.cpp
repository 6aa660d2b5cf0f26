#include "editor/meters/LevelHistoryCurve.h"
#include "editor/meters/LevelHistorySnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <tuple>
#include <vector>

namespace
{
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
    const auto inputFree = input.getLock().tryEnter();

    if (inputFree)
        input.getLock().exit();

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
    EXPECT_NEAR (vertices[300].x, 1794.0f, 1e-2f);
    EXPECT_NEAR (vertices[300].y, 372.0f - 135.0f, 1e-3f);
    EXPECT_EQ (vertices.back().x, 1800.0f);
}

TEST (LevelHistoryCurve, PiecesCoverTheLineAndTheAreaWithoutGaps)
{
    const LevelHistoryCurve shape (900.0f, 300.0f, 9.0f);
    using E = juce::Path::Iterator::PathElementType;

    for (const int numPoints : { 2, 31, 32, 33, 300 })
    {
        SCOPED_TRACE (numPoints);
        std::vector<float> peaks ((size_t) numPoints);
        for (size_t i = 0; i < peaks.size(); ++i)
            peaks[i] = static_cast<float> (i % 7) / 7.0f;

        const auto vertices = shape.makeVertices (peaks.data(), numPoints);

        // Each line piece starts on the segment before it ends the previous piece's last
        // segment, so together they run through every vertex in order.
        std::vector<juce::Point<float>> walked;
        for (const auto& piece : LevelHistoryCurve::makeLinePieces (vertices))
        {
            const auto points = pointsOf (piece);
            ASSERT_GE (points.size(), 2u);
            EXPECT_EQ (points.front().type, E::startNewSubPath);

            size_t from = 0;
            if (! walked.empty())
            {
                ASSERT_EQ (juce::Point<float> (points[0].x, points[0].y), walked[walked.size() - 2]);
                ASSERT_EQ (juce::Point<float> (points[1].x, points[1].y), walked.back());
                from = 2;
            }

            for (auto i = from; i < points.size(); ++i)
                walked.emplace_back (points[i].x, points[i].y);
        }
        EXPECT_EQ (walked, vertices);

        // Area slabs stand side by side on the baseline from the left edge to the right one.
        auto left = 0.0f;
        for (const auto& slab : shape.makeAreaSlabs (vertices))
        {
            const auto points = pointsOf (slab);
            EXPECT_EQ (points.front().x, left);
            EXPECT_EQ (points.front().y, 186.0f);
            EXPECT_EQ (points.back().type, E::closePath);
            left = points[points.size() - 2].x;
            EXPECT_EQ (points[points.size() - 2].y, 186.0f);
        }
        EXPECT_EQ (left, 900.0f);
    }
}
} // namespace
