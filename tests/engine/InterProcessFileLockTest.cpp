/*
 * Checks InterProcessFileLock, which is built from a lock file and the longest time to wait for
 * it. getState then reports held, busy or unavailable. Two holders in one process shut each other
 * out, and a waiting holder gets the lock once the other one is destroyed. A lock file that cannot
 * be opened gives unavailable, and a link in its place is not followed. The lock file stays on
 * disk after it is released.
 */
#include "engine/platform/InterProcessFileLock.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>

namespace
{
using qf::platform::InterProcessFileLock;
using namespace std::chrono_literals;

class InterProcessFileLockTest : public testing::Test
{
protected:
    const TemporaryDataFolder dataFolder;
    // The lock file sits in the temporary data folder, so each test starts with no holder.
    const juce::File lockFile = dataFolder.getFolder().getChildFile (".doc.xml.lock");
};

// Each holder opens the file for itself, so two in one process (a VST3 and a CLAP in one
// host, each with its own copy) exclude each other as two processes do.
TEST_F (InterProcessFileLockTest, TwoHoldersInOneProcessExcludeEachOther)
{
    {
        // A zero wait tries once; the file is free, so this holder gets it.
        const InterProcessFileLock first (lockFile, 0ms);
        ASSERT_EQ (first.getState(), InterProcessFileLock::State::held);

        // The second holder waits 20 ms, but the first still holds the lock, so it gives up as
        // busy.
        const InterProcessFileLock second (lockFile, 20ms);
        EXPECT_EQ (second.getState(), InterProcessFileLock::State::busy);
    }

    // Both holders were destroyed at the end of the block above, so a new holder gets the lock at
    // once.
    const InterProcessFileLock afterwards (lockFile, 0ms);
    EXPECT_EQ (afterwards.getState(), InterProcessFileLock::State::held);
    EXPECT_TRUE (lockFile.existsAsFile()) << "a lock file is never removed";
}

TEST_F (InterProcessFileLockTest, AHolderWaitingGetsTheLockWhenTheOtherLetsGo)
{
    // Held through unique_ptr so the other thread can destroy it while this thread is blocked
    // below.
    auto first = std::make_unique<InterProcessFileLock> (lockFile, 0ms);
    ASSERT_EQ (first->getState(), InterProcessFileLock::State::held);

    std::thread letGo (
        [&first]
        {
            std::this_thread::sleep_for (50ms);
            first.reset();
        });

    // Blocks until the first holder is reset about 50 ms later; 60 s is only the upper bound.
    const InterProcessFileLock waiting (lockFile, 60s);
    letGo.join();
    EXPECT_EQ (waiting.getState(), InterProcessFileLock::State::held);
}

// No lock file can be opened: the caller learns so and goes on without the lock.
TEST_F (InterProcessFileLockTest, ALockFileThatCannotBeOpenedIsUnavailable)
{
    const struct
    {
        const char* name;
        std::function<void (const juce::File&)> prepare;
    } cases[] = {
        { "missing folder", [] (const juce::File& file) { file.getParentDirectory().deleteRecursively(); } },
        { "folder in its place", [] (const juce::File& file) { ASSERT_TRUE (file.createDirectory()); } },
        { "link in its place",
          [] (const juce::File& file)
          {
              const auto target = file.getSiblingFile ("elsewhere");
              ASSERT_EQ (::symlink (target.getFullPathName().toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);
          } },
    };

    for (const auto& lockCase : cases)
    {
        SCOPED_TRACE (lockCase.name);
        const TemporaryDataFolder folder;
        const auto file = folder.getFolder().getChildFile ("settings/.doc.xml.lock");
        // The parent folder is made for every case, and then the "missing folder" case deletes it
        // again.
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        lockCase.prepare (file);

        const InterProcessFileLock lock (file, 60s);
        EXPECT_EQ (lock.getState(), InterProcessFileLock::State::unavailable);
        // The link points at a sibling that does not exist, so a file created there would show the
        // link was followed.
        EXPECT_FALSE (file.getSiblingFile ("elsewhere").exists()) << "a link is never followed";
    }
}
} // namespace
