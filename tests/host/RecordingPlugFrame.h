#pragma once

#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <utility>
#include <vector>

// A host's frame around a plug-in's VST3 view, with the host's run loop that Linux plug-ins
// need (descriptors only: the framework's plug-ins ask for no timers). It records every
// resize the view asks for and answers as the host it stands for would. Lives on the stack
// of the host's main thread, which pump() runs the plug-in's events on; reference counts
// are not kept.
class RecordingPlugFrame final : public Steinberg::IPlugFrame, public Steinberg::Linux::IRunLoop
{
public:
    // What the host does when the view asks to be resized.
    enum class Answer
    {
        follow,         // resizes its window and confirms with onSize of the new size
        refuse,         // keeps its window and says no
        handOwnSizeBack // keeps its window and hands the view its old size again
    };

    explicit RecordingPlugFrame (Answer answerToGive)
        : answer (answerToGive)
    {
    }

    // The host's window size, as it last handed it to the view.
    void handSize (Steinberg::IPlugView& view, int width, int height);
    std::pair<int, int> getWindowSize() const noexcept { return windowSize; }

    const std::vector<std::pair<int, int>>& getRequests() const noexcept { return requests; }

    // Serves the plug-in's file descriptors for a while, as the host's main loop would.
    void pump (std::chrono::milliseconds duration);

    size_t getNumEventHandlers() const noexcept { return handlers.size(); }

    Steinberg::tresult PLUGIN_API resizeView (Steinberg::IPlugView* view, Steinberg::ViewRect* newSize) override;

    Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
                                                        Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
                                                 Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    struct Handler
    {
        Steinberg::Linux::IEventHandler* handler;
        Steinberg::Linux::FileDescriptor fd;
    };

    Answer answer;
    std::pair<int, int> windowSize;
    std::vector<std::pair<int, int>> requests;
    std::vector<Handler> handlers;
};
