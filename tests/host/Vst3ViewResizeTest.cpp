#include "tests/host/Vst3ViewTest.h"
#include "tests/support/StoredEditorSize.h"

#include <chrono>

// The built Vexmoor.vst3's view sized by hosts that do not ask first: onSize without
// checkSizeConstraint, as Ardour does when its window's border is dragged.
namespace
{
using namespace std::chrono_literals;
using Size = std::pair<int, int>;
using Answer = RecordingPlugFrame::Answer;

struct Case
{
    Size handed, allowed;
};

const Case cases[] = {
    { { 1900, 366 }, { 1098, 366 } }, { { 1700, 666 }, { 1700, 567 } }, { { 5000, 5000 }, { 1800, 600 } },
    { { 100, 100 }, { 600, 200 } },   { { 1200, 401 }, { 1200, 400 } }, { { 1200, 400 }, { 1200, 400 } },
    { { 0, 0 }, { 600, 200 } },       { { 1800, 300 }, { 900, 300 } },
};

class Vst3ViewResize : public Vst3ViewTest
{
protected:
    Size savedSettingsSize (Size expected) const { return waitForStoredEditorSize (dataFolder.getSettingsFile(), expected); }
};

TEST_F (Vst3ViewResize, EditorKeepsItsLimitsAndAsksAHostThatFollowsBackToTheNearestAllowedSize)
{
    auto* view = open (Answer::follow);
    ASSERT_NE (view, nullptr);
    ASSERT_EQ (sizeOf (*view), Size (900, 300));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.handed.first) + "x" + std::to_string (c.handed.second));

        // A host that asks first gets the size the editor takes when it is not asked.
        Steinberg::ViewRect asked (0, 0, c.handed.first, c.handed.second);
        ASSERT_EQ (view->checkSizeConstraint (&asked), Steinberg::kResultTrue);
        EXPECT_EQ (Size (asked.getWidth(), asked.getHeight()), c.allowed);

        const auto requestsBefore = frame->getRequests().size();
        frame->handSize (*view, c.handed.first, c.handed.second);
        EXPECT_EQ (sizeOf (*view), c.allowed);
        EXPECT_EQ (storedSize(), c.allowed);
        EXPECT_EQ (savedSettingsSize (c.allowed), c.allowed);

        // The host hears of it once its own call has returned, and follows.
        frame->pump (150ms);
        const std::vector<Size> asksBack (frame->getRequests().begin() + (std::ptrdiff_t) requestsBefore,
                                          frame->getRequests().end());
        EXPECT_EQ (asksBack, c.handed == c.allowed ? std::vector<Size>() : std::vector<Size> { c.allowed });
        EXPECT_EQ (frame->getWindowSize(), c.allowed);
        EXPECT_EQ (sizeOf (*view), c.allowed);

        const auto shown = parent.getFirstChildSize();
        ASSERT_TRUE (shown.has_value());
        EXPECT_EQ (Size ((int) shown->width, (int) shown->height), c.allowed);
    }

    EXPECT_EQ (X11ParentWindow::getErrorCount(), 0);
}

// A host that will not follow is asked once per size it hands, never in a loop, and the
// editor stays within its limits meanwhile.
TEST_F (Vst3ViewResize, HostThatWillNotFollowIsAskedOnce)
{
    for (const auto answer : { Answer::refuse, Answer::handOwnSizeBack })
    {
        SCOPED_TRACE (answer == Answer::refuse ? "refuses" : "hands its own size back");
        auto* view = open (answer);
        ASSERT_NE (view, nullptr);
        const auto requestsAtOpening = frame->getRequests().size();

        for (int time = 0; time < 3; ++time)
        {
            frame->handSize (*view, 1900, 366);
            frame->pump (100ms);
        }

        EXPECT_EQ (frame->getRequests().size(), requestsAtOpening + 1);
        EXPECT_EQ (frame->getRequests().back(), Size (1098, 366));
        EXPECT_EQ (sizeOf (*view), Size (1098, 366));
        EXPECT_EQ (storedSize(), Size (1098, 366));
    }
}
// Only Ardour is told the editor's minimum right after attached(); any other host hears the
// editor's size, which this host, named otherwise, is.
TEST_F (Vst3ViewResize, HostOtherThanArdourGetsTheEditorsSizeRightAfterAttaching)
{
    auto* view = open (Answer::follow, 0ms);
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (sizeOf (*view), Size (900, 300));
}
} // namespace
