#include "tests/host/TestComponentHandler.h"
#include "tests/host/Vst3HostCalls.h"
#include "tests/host/Vst3ViewTest.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
using namespace Steinberg;
using namespace std::chrono_literals;

// A host whose component handler takes the host's own lock, which is not recursive, to take
// in a restart request, while the host holds that lock around its calls into the plug-in (as
// Ardour does when it loads a program from its preset menu). A request made inside such a
// call would wait for the lock for ever; here it is counted instead, and a request from
// another thread waits until the host's call is over, as it would in the host.
class LockingHost final : public TestComponentHandler
{
public:
    struct Request
    {
        int32 flags;
        bool onHostThread;
    };

    // Host UI thread: one call into the plug-in with the host's lock held.
    void callLocked (const std::function<void()>& call)
    {
        {
            const std::scoped_lock lock (mutex);
            lockOwner = std::this_thread::get_id();
        }

        call();

        {
            const std::scoped_lock lock (mutex);
            lockOwner = {};
        }

        released.notify_all();
    }

    int requestsInsideHostCalls() const
    {
        const std::scoped_lock lock (mutex);
        return insideHostCalls;
    }

    std::vector<Request> requests() const
    {
        const std::scoped_lock lock (mutex);
        return heard;
    }

    // Any thread the plug-in calls it on.
    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        std::unique_lock lock (mutex);

        if (lockOwner == std::this_thread::get_id())
        {
            ++insideHostCalls;
            return kResultOk;
        }

        released.wait (lock, [this] { return lockOwner == std::thread::id(); });
        heard.push_back ({ flags, std::this_thread::get_id() == hostThread });
        return kResultOk;
    }

private:
    const std::thread::id hostThread = std::this_thread::get_id();
    mutable std::mutex mutex;
    std::condition_variable released;
    std::thread::id lockOwner;
    int insideHostCalls = 0;
    std::vector<Request> heard;
};

Vst::ParamID findParameter (Vst::IEditController& controller, bool (*matches) (const Vst::ParameterInfo&))
{
    for (int32 index = 0; index < controller.getParameterCount(); ++index)
    {
        Vst::ParameterInfo info {};
        if (controller.getParameterInfo (index, info) == kResultOk && matches (info))
            return info.id;
    }

    ADD_FAILURE() << "no such parameter";
    return Vst::kNoParamId;
}

Vst::ParamID depthParameter (Vst::IEditController& controller)
{
    return findParameter (controller,
                          [] (const Vst::ParameterInfo& info)
                          {
                              return juce::String (juce::CharPointer_UTF16 (
                                         reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (info.title))) == "Depth";
                          });
}

// What a host does on its UI thread that may lead the plug-in to ask for a restart.
struct HostCall
{
    const char* name;
    bool changesValues;
    void (*run) (Vst3ViewHost&);
};

void PrintTo (const HostCall& call, std::ostream* out) { *out << call.name; }

void loadSeventhProgram (Vst3ViewHost& host) { pickProgram (*host.getController(), 6); }

void moveDepth (Vst3ViewHost& host)
{
    auto& controller = *host.getController();
    EXPECT_EQ (controller.setParamNormalized (depthParameter (controller), 0.2), kResultOk);
}

void setUpProcessing (Vst3ViewHost& host)
{
    auto* processor = [&]() -> Vst::IAudioProcessor*
    {
        void* result = nullptr;
        host.getComponent()->queryInterface (Vst::IAudioProcessor::iid, &result);
        return static_cast<Vst::IAudioProcessor*> (result);
    }();
    ASSERT_NE (processor, nullptr);

    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, 512, 44100.0 };
    EXPECT_EQ (processor->setupProcessing (setup), kResultOk);
    EXPECT_EQ (host.getComponent()->setActive (true), kResultOk);
    EXPECT_EQ (processor->setProcessing (true), kResultOk);
    processor->setProcessing (false);
    host.getComponent()->setActive (false);
    processor->release();
}

const HostCall hostCalls[] = {
    { "program from the host's preset menu", true, loadSeventhProgram },
    { "project state restored", true, restoreEditedState },
    { "parameter moved", false, moveDepth },
    { "processing set up and started", false, setUpProcessing },
};

class Vst3HostLock : public Vst3ViewTest, public testing::WithParamInterface<std::tuple<HostCall, bool>>
{
protected:
    // Until the host hears a request that changes values, serving the editor's run loop
    // when one is attached.
    void waitForValuesChanged (bool withEditor)
    {
        for (auto waited = 0ms; waited < 5s && ! heardValuesChanged(); waited += 10ms)
        {
            if (withEditor)
                frame->pump (10ms);
            else
                std::this_thread::sleep_for (10ms);
        }
    }

    bool heardValuesChanged() const
    {
        for (const auto& request : handler.requests())
            if ((request.flags & Vst::kParamValuesChanged) != 0)
                return true;

        return false;
    }

    LockingHost handler;
};

// The host hears the plug-in's request once its own call has returned, never inside it; with
// the editor open, on its UI thread through its run loop. Before, the request came inside the
// call and the host waited on its own lock for ever.
TEST_P (Vst3HostLock, RequestsReachTheHostOnlyAfterItsCallHasReturned)
{
    const auto& [call, withEditor] = GetParam();
    ASSERT_TRUE (host.isLoaded());
    host.getController()->setComponentHandler (&handler);

    if (withEditor)
        ASSERT_NE (open (RecordingPlugFrame::Answer::follow), nullptr);

    const auto depth = depthParameter (*host.getController());
    const auto depthBefore = host.getController()->getParamNormalized (depth);

    handler.callLocked ([&] { call.run (host); });
    EXPECT_EQ (handler.requestsInsideHostCalls(), 0);

    if (call.changesValues)
    {
        waitForValuesChanged (withEditor);
        EXPECT_TRUE (heardValuesChanged());

        // Without the editor a program set on the host's thread reaches the host's controls
        // through the audio path's parameter changes instead.
        if (withEditor)
            EXPECT_NE (host.getController()->getParamNormalized (depth), depthBefore);
    }
    else if (withEditor)
    {
        frame->pump (100ms);
    }

    for (const auto& request : handler.requests())
        if (withEditor)
            EXPECT_TRUE (request.onHostThread) << request.flags;

    host.closeView();
    host.getController()->setComponentHandler (nullptr);
}

INSTANTIATE_TEST_SUITE_P (HostCalls, Vst3HostLock, testing::Combine (testing::ValuesIn (hostCalls), testing::Bool()),
                          [] (const auto& info)
                          {
                              auto name = juce::String (std::get<0> (info.param).name)
                                              .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
                              return (name + (std::get<1> (info.param) ? "WithEditor" : "WithoutEditor")).toStdString();
                          });
} // namespace
