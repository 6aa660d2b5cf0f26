#include "tests/host/Vst3ViewTest.h"

#include <chrono>
#include <filesystem>
#include <string>

// A host that hands the built Vexmoor.vst3's view more room than the editor allows, without
// checkSizeConstraint, and keeps its window at that size whatever the view asks: a window
// manager's resize in Ardour. The editor takes the nearest allowed size; the rest of the
// view's window is seen on the screen, so this runs alone.
namespace
{
using namespace std::chrono_literals;
using Size = std::pair<int, int>;

// The editor's own background, 0f0f0f.
constexpr unsigned char background = 0x0f;

struct Case
{
    Size handed, editor;
};

const Case cases[] = {
    { { 1300, 394 }, { 1182, 394 } }, // wider: room beside the editor
    { { 1200, 500 }, { 1200, 400 } }, // taller: room below it
};

class Vst3ViewRoom : public Vst3ViewTest
{
protected:
    // Into the build's screenshot folder, for a person to look at.
    void saveScreenshot (Size handed) const
    {
        const std::filesystem::path folder (VEXMOOR_SCREENSHOT_FOLDER);
        std::filesystem::create_directories (folder);
        const auto name = "vst3-view-room-" + std::to_string (handed.first) + "x" + std::to_string (handed.second) + ".ppm";
        EXPECT_TRUE (parent.saveImage ((folder / name).string()));
    }
};

TEST_F (Vst3ViewRoom, RoomBesideTheEditorShowsItsBackground)
{
    auto* view = open (RecordingPlugFrame::Answer::handOwnSizeBack);
    ASSERT_NE (view, nullptr);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.handed.first) + "x" + std::to_string (c.handed.second));
        parent.resize ((uint32_t) c.handed.first, (uint32_t) c.handed.second);
        frame->handSize (*view, c.handed.first, c.handed.second);
        frame->pump (400ms);

        EXPECT_EQ (sizeOf (*view), c.editor);
        const auto viewWindow = parent.getFirstChildSize();
        ASSERT_TRUE (viewWindow.has_value());
        ASSERT_EQ (Size ((int) viewWindow->width, (int) viewWindow->height), c.handed);

        const auto picture = parent.readImage();
        ASSERT_TRUE (picture.has_value());
        ASSERT_EQ (Size (picture->width, picture->height), c.handed);
        saveScreenshot (c.handed);

        int otherPixels = 0;

        for (int y = 0; y < c.handed.second; ++y)
            for (int x = 0; x < c.handed.first; ++x)
                if (x >= c.editor.first || y >= c.editor.second)
                    for (const auto channel : picture->at (x, y))
                        otherPixels += channel != background ? 1 : 0;

        EXPECT_EQ (otherPixels, 0);
    }

    EXPECT_EQ (X11ParentWindow::getErrorCount(), 0);
}
} // namespace
