#pragma once

#include "tests/clap/X11ParentWindow.h"
#include "tests/host/RecordingPlugFrame.h"
#include "tests/host/Vst3ViewHost.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <utility>

// The built Vexmoor.vst3's view in a host's X window, for tests of how hosts size it.
class Vst3ViewTest : public testing::Test
{
protected:
    using Size = std::pair<int, int>;

    static Size sizeOf (Steinberg::IPlugView& view)
    {
        Steinberg::ViewRect rect;
        EXPECT_EQ (view.getSize (&rect), Steinberg::kResultTrue);
        return { rect.getWidth(), rect.getHeight() };
    }

    // Closes the view before the frame it holds goes.
    ~Vst3ViewTest() override { host.closeView(); }

    // The view attached to the host's window in a new frame that answers as told, with the
    // host's loop run until the editor has settled unless told otherwise. It stays open until
    // the next opening or the test's end.
    Steinberg::IPlugView* open (RecordingPlugFrame::Answer answer,
                                std::chrono::milliseconds settle = std::chrono::milliseconds (300))
    {
        host.closeView();
        frame = std::make_unique<RecordingPlugFrame> (answer);

        if (! parent.isOpen() || ! host.isLoaded())
            return nullptr;

        auto* view = host.openView (*frame, parent.getClapWindow().x11);
        frame->pump (settle);
        return view;
    }

    // The editor size the processor keeps with its state.
    Size storedSize() const
    {
        const auto state = host.getPluginState();
        return state != nullptr ? Size { state->getIntAttribute ("uiWidth"), state->getIntAttribute ("uiHeight") } : Size {};
    }

    // Before the plug-in loads, so that it keeps its settings there.
    TemporaryDataFolder dataFolder;
    X11ParentWindow parent { 900, 300 };
    Vst3ViewHost host;
    std::unique_ptr<RecordingPlugFrame> frame;
};
