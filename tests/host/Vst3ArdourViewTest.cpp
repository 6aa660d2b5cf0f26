#include "tests/host/Vst3ViewTest.h"
#include "tests/support/StoredEditorSize.h"

#include <chrono>
#include <string>
#include <vector>

// The built Vexmoor.vst3's view in a host that does what Ardour's VST3 window does (Ardour 7
// and 8 on X11): it takes the view's size right after attached() as its window's smallest size
// and never asks again, opens the window at the size the view had before attached() less the
// height of its own toolbar, hands its window's sizes through onSize without
// checkSizeConstraint, and its socket also resizes the view's window by itself, once to 1x1
// while the window opens. The framework knows Ardour by its executable's name, which is why
// this test's executable has "ardour" in its name.
namespace
{
using namespace std::chrono_literals;
using Size = std::pair<int, int>;
using Answer = RecordingPlugFrame::Answer;

constexpr int ardourToolbarHeight = 34;

class Vst3ViewInArdour : public Vst3ViewTest
{
protected:
    Size checked (Steinberg::IPlugView& view, int width, int height)
    {
        Steinberg::ViewRect rect (0, 0, width, height);
        EXPECT_EQ (view.checkSizeConstraint (&rect), Steinberg::kResultTrue);
        return { rect.getWidth(), rect.getHeight() };
    }
};

// Every window opens at the size the editor had last, 900x300 at first: once an editor had
// been enlarged, Ardour could not make any window smaller than that.
TEST_F (Vst3ViewInArdour, WindowsSmallestSizeIsTheEditorsMinimumAndTheWindowOpensAtTheEditorsSize)
{
    for (const auto opening : { Size (900, 300), Size (1200, 400) })
    {
        SCOPED_TRACE (std::to_string (opening.first) + "x" + std::to_string (opening.second));

        if (storedSize() != opening)
        {
            auto* enlarged = open (Answer::follow);
            ASSERT_NE (enlarged, nullptr);
            frame->handSize (*enlarged, opening.first, opening.second);
            ASSERT_EQ (storedSize(), opening);
        }

        auto* view = open (Answer::follow, 0ms);
        ASSERT_NE (view, nullptr);

        // Ardour's size request for the window, asked right after attached(), and the real size.
        EXPECT_EQ (sizeOf (*view), Size (600, 200));
        EXPECT_EQ (sizeOf (*view), opening);
        EXPECT_EQ (checked (*view, 1, 1), Size (600, 200));
        const auto requestsAtOpening = frame->getRequests().size();

        // The window opens at its default size, which leaves out the toolbar: the editor keeps
        // its size and, once Ardour's call has returned, asks for it.
        frame->handSize (*view, opening.first, opening.second - ardourToolbarHeight);
        EXPECT_EQ (sizeOf (*view), opening);
        EXPECT_EQ (frame->getRequests().size(), requestsAtOpening);
        frame->pump (150ms);
        EXPECT_EQ (
            std::vector<Size> (frame->getRequests().begin() + (std::ptrdiff_t) requestsAtOpening, frame->getRequests().end()),
            std::vector<Size> { opening });
        EXPECT_EQ (frame->getWindowSize(), opening);

        // The socket's own resizes of the view's window are not the window's size.
        for (const auto size : { Size (1, 1), opening })
        {
            parent.resizeFirstChild ((uint32_t) size.first, (uint32_t) size.second);
            frame->pump (150ms);
        }

        EXPECT_EQ (sizeOf (*view), opening);
        EXPECT_EQ (frame->getRequests().size(), requestsAtOpening + 1);
        EXPECT_EQ (storedSize(), opening);

        // From now on Ardour's sizes count, down to the editor's minimum.
        for (const auto& size : { Size (1500, 500), Size (600, 200), opening })
        {
            frame->handSize (*view, size.first, size.second);
            frame->pump (100ms);
            EXPECT_EQ (sizeOf (*view), size);
            EXPECT_EQ (storedSize(), size);
        }

        EXPECT_EQ (frame->getRequests().size(), requestsAtOpening + 1);
    }

    EXPECT_EQ (waitForStoredEditorSize (dataFolder.getSettingsFile(), { 1200, 400 }), StoredSize (1200, 400));
    EXPECT_EQ (X11ParentWindow::getErrorCount(), 0);
}

// A window that opens at the editor's size right away is not asked for it again: the first
// size Ardour hands then is the user's.
TEST_F (Vst3ViewInArdour, WindowThatOpensAtTheEditorsSizeIsNotAskedAgain)
{
    auto* view = open (Answer::follow, 0ms);
    ASSERT_NE (view, nullptr);
    EXPECT_EQ (sizeOf (*view), Size (600, 200));
    const auto requestsAtOpening = frame->getRequests().size();

    for (const auto size : { Size (1, 1), Size (900, 300) })
    {
        parent.resizeFirstChild ((uint32_t) size.first, (uint32_t) size.second);
        frame->pump (150ms);
    }

    frame->handSize (*view, 1200, 400);
    frame->pump (150ms);

    EXPECT_EQ (sizeOf (*view), Size (1200, 400));
    EXPECT_EQ (frame->getRequests().size(), requestsAtOpening);
}
} // namespace
