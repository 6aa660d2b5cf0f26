#include "tests/host/LoadedPlugin.h"
#include "tests/host/Vst3ViewTest.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
class Vst3HostNotifications : public testing::Test
{
protected:
    TemporaryDataFolder dataFolder;
};

// A saved host state of the given program: other values, another program and a value
// between a switch's steps for the plug-in to snap.
juce::MemoryBlock hostStateOfProgram (int program)
{
    auto source = LoadedPlugin::createVst3Instance (48000.0, 512);

    if (source == nullptr)
        return {};

    source->setCurrentProgram (program);

    if (auto* bypass = LoadedPlugin::findParameter (*source, "Bypass"))
        bypass->setValueNotifyingHost (0.434f);

    juce::MemoryBlock state;
    source->getStateInformation (state);
    return state;
}

// A validating host sets the state on a thread of its own and deletes the instance as soon
// as that returns. The host's component handler belongs to the message thread: whatever
// the plug-in asked of it must have reached it there before the instance went, or be
// dropped with it. The framework's host keeps a raw pointer to the instance in its
// handler, which the plug-in's factory may hold on to, so a request still queued for that
// handler once the instance is gone runs on a deleted instance.
TEST_F (Vst3HostNotifications, NothingReachesTheHostAfterAStateFromAHostThreadWhenTheInstanceGoesAtOnce)
{
    for (const auto program : { 2, 5, 9 })
    {
        SCOPED_TRACE (program);
        const auto state = hostStateOfProgram (program);
        ASSERT_GT (state.getSize(), 0u);

        auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
        ASSERT_NE (instance, nullptr);

        // Reading the description hands this instance's handler to the plug-in's factory.
        EXPECT_EQ (instance->getPluginDescription().name, "Vexmoor");

        std::atomic<bool> stateSet { false };

        // The host's own state call locks the message thread; holding that lock until the
        // flag is set keeps the message thread from delivering anything in between.
        std::thread hostThread (
            [&]
            {
                const juce::MessageManagerLock lock;
                instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
                stateSet = true;
            });

        while (! stateSet)
            if (! dispatchNextMessage())
                std::this_thread::yield();

        hostThread.join();
        instance.reset();
        MessageLoop::runFor (50);
    }
}

// With the instance kept, the host reads the values loaded on its thread as it reads those
// loaded on the message thread.
TEST_F (Vst3HostNotifications, ValuesLoadedOnAHostThreadReachTheHost)
{
    const auto state = hostStateOfProgram (4);
    ASSERT_GT (state.getSize(), 0u);

    auto reference = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (reference, nullptr);
    reference->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    MessageLoop::runFor (50);

    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);

    std::atomic<bool> stateSet { false };
    std::thread hostThread (
        [&]
        {
            instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            stateSet = true;
        });

    while (! stateSet)
        MessageLoop::runFor (5);

    hostThread.join();
    MessageLoop::runFor (50);

    const auto& loaded = instance->getParameters();
    const auto& expected = reference->getParameters();
    ASSERT_EQ (loaded.size(), expected.size());

    for (int index = 0; index < loaded.size(); ++index)
        EXPECT_EQ (loaded[index]->getValue(), expected[index]->getValue()) << loaded[index]->getName (100);
}
} // namespace

namespace
{
using namespace Steinberg;

// A host's component handler that notes each request and whether it came on the message
// thread, which the interface belongs to.
class RecordingComponentHandler final : public Vst::IComponentHandler
{
public:
    struct Request
    {
        juce::String what;
        bool onMessageThread;
    };

    std::vector<Request> requests() const
    {
        const std::scoped_lock lock (mutex);
        return noted;
    }

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return note ("beginEdit"); }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return note ("performEdit"); }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return note ("endEdit"); }
    tresult PLUGIN_API restartComponent (int32 flags) override { return note ("restartComponent " + juce::String (flags)); }

    tresult PLUGIN_API queryInterface (const TUID iid, void** object) override
    {
        if (FUnknownPrivate::iidEqual (iid, Vst::IComponentHandler::iid) || FUnknownPrivate::iidEqual (iid, FUnknown::iid))
        {
            addRef();
            *object = this;
            return kResultOk;
        }

        *object = nullptr;
        return kNoInterface;
    }

    // Owned by the test.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    tresult note (const juce::String& what)
    {
        const std::scoped_lock lock (mutex);
        noted.push_back ({ what, juce::MessageManager::getInstance()->isThisTheMessageThread() });
        return kResultOk;
    }

    mutable std::mutex mutex;
    std::vector<Request> noted;
};

// A host that restores a project on a thread of its own (against the interface's rule, as
// validating hosts do) never hears of it on another thread than the one that gave the
// handler, not even later from the plug-in's own message thread; once the editor has
// attached the host's run loop, its next restore on that thread reaches it there.
class Vst3HostNotificationsWithEditor : public Vst3ViewTest
{
};

TEST_F (Vst3HostNotificationsWithEditor, StateOnAHostThreadReachesTheHandlerOnlyOnTheHostsThread)
{
    ASSERT_TRUE (host.isLoaded());
    RecordingComponentHandler handler;
    host.setComponentHandler (&handler);

    auto state = host.getPluginState();
    ASSERT_NE (state, nullptr);
    state->setAttribute ("PresetName", "Elsewhere");

    if (auto* depth = state->getChildByName ("Parameters")->getChildByAttribute ("id", "Depth"))
        depth->setAttribute ("value", 12.5);

    juce::MemoryBlock componentState;
    juce::AudioProcessor::copyXmlToBinary (*state, componentState);

    std::thread hostThread ([&] { EXPECT_TRUE (host.setState (componentState)); });
    hostThread.join();
    MessageLoop::runFor (100);

    for (const auto& request : handler.requests())
        EXPECT_TRUE (request.onMessageThread) << request.what;

    ASSERT_NE (open (RecordingPlugFrame::Answer::follow), nullptr);
    EXPECT_TRUE (host.setState (componentState));
    frame->pump (std::chrono::milliseconds (100));
    const auto requests = handler.requests();
    EXPECT_FALSE (requests.empty());

    for (const auto& request : requests)
        EXPECT_TRUE (request.onMessageThread) << request.what;

    host.closeView();
    host.setComponentHandler (nullptr);
}
} // namespace
