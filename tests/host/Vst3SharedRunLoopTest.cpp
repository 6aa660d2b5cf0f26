#include "tests/clap/X11ParentWindow.h"
#include "tests/host/RecordingPlugFrame.h"
#include "tests/host/Vst3ViewHost.h"
#include "tests/support/DisplayInput.h"
#include "tests/support/TemporaryDataFolder.h"
#include "tests/support/XErrors.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <chrono>
#include <memory>
#include <string>

// Two instances of the built Vexmoor.vst3 in a host that, as Ardour does on X11, gives every
// view one run loop of the whole process, each through the view's own frame. When the host
// replaces one instance's window with its own controls, it removes that view (removed(),
// setFrame(nullptr), release()), as it does whenever it destroys a plug-in window: the other
// editor must go on getting its events through that run loop.
namespace
{
using namespace std::chrono_literals;
using namespace Steinberg;

// A view's own frame whose run loop is the host's one run loop. Reference counts are not kept.
class FrameOnSharedRunLoop final : public IPlugFrame
{
public:
    explicit FrameOnSharedRunLoop (Linux::IRunLoop& loop)
        : runLoop (loop)
    {
    }

    // Host main thread, from the view: the host's window follows the view's size.
    tresult PLUGIN_API resizeView (IPlugView* view, ViewRect* newSize) override
    {
        if (view == nullptr || newSize == nullptr)
            return kInvalidArgument;

        return view->onSize (newSize);
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, IPlugFrame::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
        {
            *object = static_cast<IPlugFrame*> (this);
            return kResultOk;
        }

        if (FUnknownPrivate::iidEqual (iid, Linux::IRunLoop::iid))
        {
            *object = &runLoop;
            return kResultOk;
        }

        *object = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    Linux::IRunLoop& runLoop;
};

// An instance with its editor in a host window at a place of the screen.
struct EditorInWindow
{
    EditorInWindow (Linux::IRunLoop& runLoop, int left, int top)
        : frame (runLoop)
        , x (left)
        , y (top)
    {
        if (! parent.isOpen() || ! host.isLoaded())
            return;

        parent.moveTo (x, y);
        view = host.openView (frame, parent.getClapWindow().x11);

        if (view != nullptr)
        {
            ViewRect rect (0, 0, width, height);
            view->onSize (&rect);
        }
    }

    // The view goes before the frame it holds.
    ~EditorInWindow() { host.closeView(); }

    // What the host does with the view when it destroys the plug-in's window.
    void removeView()
    {
        host.closeView();
        view = nullptr;
    }

    juce::Point<int> depthKnob() const { return { x + juce::roundToInt (0.21f * width), y + juce::roundToInt (0.77f * height) }; }

    std::string parameters() const
    {
        std::string text;

        if (const auto state = host.getPluginState())
            if (const auto* values = state->getChildByName ("Parameters"))
                for (const auto* value : values->getChildIterator())
                    text += (value->getStringAttribute ("id") + "=" + value->getStringAttribute ("value") + " ").toStdString();

        return text;
    }

    static constexpr int width = 900, height = 300;

    X11ParentWindow parent { width, height };
    FrameOnSharedRunLoop frame;
    Vst3ViewHost host;
    IPlugView* view = nullptr;
    const int x, y;
};

class EditorsOnOneRunLoop : public testing::Test
{
protected:
    EditorsOnOneRunLoop() { countAndIgnoreXErrors(); }

    // Turns the wheel over an editor's Depth knob: true when the instance's parameters changed.
    bool wheelTurnsDepth (const EditorInWindow& editor)
    {
        const auto before = editor.parameters();
        const auto knob = editor.depthKnob();
        input.move (knob.x, knob.y);
        input.turnWheel (3);
        input.wait (400);
        return editor.parameters() != before;
    }

    const TemporaryDataFolder dataFolder;
    // The host's one run loop; its own frame is not used.
    RecordingPlugFrame runLoop { RecordingPlugFrame::Answer::follow };
    DisplayInput input { [this] (int milliseconds) { runLoop.pump (std::chrono::milliseconds (milliseconds)); } };
};

TEST_F (EditorsOnOneRunLoop, EditorKeepsAnsweringWhenTheHostRemovesTheOtherInstancesView)
{
    EditorInWindow a (runLoop, 20, 20);
    EditorInWindow b (runLoop, 20, 400);
    ASSERT_TRUE (a.view != nullptr && b.view != nullptr);
    ASSERT_TRUE (input.isOpen());
    input.wait (800);
    ASSERT_TRUE (wheelTurnsDepth (b)) << "B did not answer the wheel with both editors open";

    a.removeView();
    input.wait (200);

    EXPECT_GT (runLoop.getNumEventHandlers(), 0u) << "the plug-in's descriptors left the host's run loop with A's view";
    EXPECT_TRUE (wheelTurnsDepth (b)) << "B no longer answers the wheel";
}
} // namespace
