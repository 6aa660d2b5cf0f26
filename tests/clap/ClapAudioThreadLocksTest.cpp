#include "engine/processor/VexmoorAudioProcessor.h"
#include "plugin/clap/ClapPlugin.h"
#include "tests/clap/ClapTestPlugin.h"
#include "tests/clap/RecordingClapHost.h"
#include "tests/support/TemporaryDataFolder.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <thread>

// Every mutex lock in this executable passes through here; the thread that enables counting
// sorts its own locks into the level histories' locks and all others.
namespace
{
thread_local bool countingLocks = false;
std::atomic<const void*> historyLocks[2] {};
std::atomic<int> historyLockCount { 0 };
std::atomic<int> otherLockCount { 0 };

void countLock (const pthread_mutex_t* mutex) noexcept
{
    if (! countingLocks)
        return;

    const void* address = mutex;

    if (address == historyLocks[0].load() || address == historyLocks[1].load())
        ++historyLockCount;
    else
        ++otherLockCount;
}
} // namespace

namespace
{
// The C library's own function, found on first use: constant-initialised, so that a lock
// taken before static initialisation finds it too.
template <typename Function>
Function* findNext (std::atomic<Function*>& found, const char* name) noexcept
{
    auto* function = found.load();

    if (function == nullptr)
    {
        function = reinterpret_cast<Function*> (dlsym (RTLD_NEXT, name));
        found.store (function);
    }

    return function;
}
} // namespace

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    static std::atomic<int (*) (pthread_mutex_t*)> next { nullptr };
    countLock (mutex);
    return findNext (next, "pthread_mutex_lock") (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex)
{
    static std::atomic<int (*) (pthread_mutex_t*)> next { nullptr };
    countLock (mutex);
    return findNext (next, "pthread_mutex_trylock") (mutex);
}

namespace
{
constexpr uint32_t blockSize = 512;

// The adapter over a processor of its own, whose level histories are the locks the
// processing itself takes; another thread plays the host's main thread and loads states.
class ClapAudioThreadLocks : public testing::Test
{
protected:
    void SetUp() override
    {
        std::unique_ptr<qf_AudioProcessor> created (dynamic_cast<qf_AudioProcessor*> (createPluginFilter()));
        auto* processor = dynamic_cast<VexmoorAudioProcessor*> (created.get());
        ASSERT_NE (processor, nullptr);

        // A CriticalSection is its pthread mutex.
        historyLocks[0] = &processor->inputLevelHistory.getLock();
        historyLocks[1] = &processor->outputLevelHistory.getLock();

        auto* adapter = new ClapPlugin (host.getHost(), std::move (created));
        plugin = std::make_unique<ClapTestPlugin> (*adapter->getClapPlugin());
        ASSERT_TRUE (plugin->activate (48000.0, blockSize));
        ASSERT_TRUE (plugin->startProcessing());
    }

    void TearDown() override
    {
        plugin.reset();
        historyLocks[0] = nullptr;
        historyLocks[1] = nullptr;
    }

    // Host events on every block after the first: floats and switches, at several frames.
    void processBlocks (int numBlocks, bool withEvents)
    {
        const auto depth = plugin->findParameter ("Depth");
        const auto input = plugin->findParameter ("Input");
        const auto bypass = plugin->findParameter ("Bypass");
        const auto listen = plugin->findParameter ("Sidechain Listen");

        StereoBuffer audio (blockSize), sidechain (blockSize);

        for (int block = 0; block < numBlocks; ++block)
        {
            ClapInputEvents events;

            if (withEvents)
            {
                events.addParameterValue (0, depth, (block % 10) * 10.0);
                events.addParameterValue (100, input, -(block % 7) * 3.0);
                events.addParameterValue (200, bypass, block % 2);
                events.addParameterValue (blockSize - 1, listen, (block / 2) % 2);
            }

            audio.fillWithSine (static_cast<uint64_t> (block) * blockSize, 48000.0, 0.5f, 220.0);
            sidechain.fillWithSine (static_cast<uint64_t> (block) * blockSize, 48000.0, 0.3f, 55.0);

            auto call = ClapTestPlugin::ProcessCall::inPlace (audio, &events);
            call.sidechain = &sidechain;
            call.sidechainPort = ClapTestPlugin::SidechainPort::connected;

            countingLocks = true;
            plugin->process (call);
            countingLocks = false;
        }
    }

    TemporaryDataFolder dataFolder;
    RecordingClapHost host;
    std::unique_ptr<ClapTestPlugin> plugin;
};

TEST_F (ClapAudioThreadLocks, ProcessTakesNoLockOfItsOwnWhileStatesLoad)
{
    ClapInputEvents loud;
    loud.addParameterValue (0, plugin->findParameter ("Depth"), 95.0);
    plugin->flush (loud);
    const auto firstState = plugin->saveState();
    ASSERT_TRUE (firstState.has_value());

    ClapInputEvents quiet;
    quiet.addParameterValue (0, plugin->findParameter ("Depth"), 5.0);
    plugin->flush (quiet);
    const auto secondState = plugin->saveState();
    ASSERT_TRUE (secondState.has_value());

    std::atomic<bool> running { true };
    std::atomic<int> statesLoaded { 0 };

    // The host's main thread: loads states and answers the plug-in's callback requests.
    std::thread mainThread (
        [&]
        {
            while (running.load())
            {
                EXPECT_TRUE (plugin->loadState (statesLoaded % 2 == 0 ? *firstState : *secondState));
                plugin->get().on_main_thread (&plugin->get());
                ++statesLoaded;
            }
        });

    for (const auto withEvents : { false, true })
    {
        SCOPED_TRACE (withEvents ? "with events" : "without events");
        historyLockCount = 0;
        otherLockCount = 0;

        processBlocks (200, withEvents);

        EXPECT_EQ (otherLockCount.load(), 0);

        // The count sees the processing's own locks, so it would see any other.
        EXPECT_GT (historyLockCount.load(), 0);
    }

    running = false;
    mainThread.join();
    EXPECT_GT (statesLoaded.load(), 0);
    EXPECT_GT (host.getCallbackRequests(), 0);
}
} // namespace
