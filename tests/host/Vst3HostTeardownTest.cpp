#include "tests/host/TestComponentHandler.h"
#include "tests/host/Vst3HostCalls.h"
#include "tests/host/Vst3ViewTest.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
using namespace Steinberg;
using namespace std::chrono_literals;

// A host's handler whose restartComponent, when the plug-in calls it off the host's thread,
// holds the call until the test lets it go, so that the host can release the controller while
// a delivery is under way. It notes calls that come after the host released the controller.
class HeldHandler final : public TestComponentHandler
{
public:
    // Test thread.
    bool waitUntilEntered()
    {
        std::unique_lock lock (mutex);
        return changed.wait_for (lock, 5s, [this] { return entered; });
    }

    void letGo()
    {
        {
            const std::scoped_lock lock (mutex);
            held = false;
        }

        changed.notify_all();
    }

    void noteReleased() { released = true; }
    bool hasReturned() const { return returned; }
    int callsAfterRelease() const { return lateCalls; }

    // The plug-in's delivering thread.
    tresult PLUGIN_API restartComponent (int32) override
    {
        if (released)
            ++lateCalls;

        if (std::this_thread::get_id() == hostThread)
            return kResultOk;

        std::unique_lock lock (mutex);
        entered = true;
        changed.notify_all();
        changed.wait_for (lock, 5s, [this] { return ! held; });
        returned = true;
        return kResultOk;
    }

private:
    const std::thread::id hostThread = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, held = true;
    std::atomic<bool> released { false }, returned { false };
    std::atomic<int> lateCalls { 0 };
};

// The controller's reference count as the host reads it.
uint32 referencesOf (Vst::IEditController& controller)
{
    const auto count = controller.addRef();
    controller.release();
    return count - 1;
}

class Vst3HostTeardown : public Vst3ViewTest, public testing::WithParamInterface<bool>
{
};

// Without an editor, a program the host picked on its thread reaches its handler from the
// plug-in's own message thread. That delivery takes no reference to the controller, whose
// count belongs to the host's thread (the SDK's count is not safe between threads), and the
// host's release, with or without terminate(), returns only once the delivery is over: the
// host may free its handler right after. Before, the delivery took and dropped a reference
// of its own on the plug-in's thread while the host released its own.
TEST_P (Vst3HostTeardown, AReleaseWaitsForADeliveryThatTakesNoReference)
{
    const auto terminateFirst = GetParam();
    ASSERT_TRUE (host.isLoaded());
    HeldHandler handler;
    host.getController()->setComponentHandler (&handler);
    const auto hostReferences = referencesOf (*host.getController());

    pickProgram (*host.getController(), 6);
    ASSERT_TRUE (handler.waitUntilEntered());
    EXPECT_EQ (referencesOf (*host.getController()), hostReferences);

    std::thread letGoLater (
        [&handler]
        {
            std::this_thread::sleep_for (200ms);
            handler.letGo();
        });

    host.releaseController (terminateFirst);
    EXPECT_TRUE (handler.hasReturned());
    handler.noteReleased();
    letGoLater.join();

    // Whatever was still asked for goes with the controller.
    std::this_thread::sleep_for (100ms);
    EXPECT_EQ (handler.callsAfterRelease(), 0);
}

INSTANTIATE_TEST_SUITE_P (Releases, Vst3HostTeardown, testing::Bool(),
                          [] (const auto& info) { return info.param ? "TerminatedFirst" : "WithoutTerminate"; });
} // namespace
