#include "engine/presetfiles/StaleTemporarySweeper.h"

#include "engine/platform/StaleTemporaries.h"
#include "engine/presetfiles/PresetFolderDepth.h"

namespace qf
{
namespace
{
// Folders this process has asked to sweep, kept past the sweeper itself, so that an
// instance made after all others have gone does not sweep again.
std::mutex& sweptFoldersLock()
{
    static std::mutex lock;
    return lock;
}

std::set<juce::String>& sweptFolders()
{
    static std::set<juce::String> folders;
    return folders;
}
} // namespace

StaleTemporarySweeper::StaleTemporarySweeper()
    : juce::Thread ("Vexmoor temporary sweep")
{
    idle.signal();
}

StaleTemporarySweeper::~StaleTemporarySweeper() { stopThread (-1); }

void StaleTemporarySweeper::sweepOnce (const juce::File& presetsFolder)
{
    if (presetsFolder == juce::File())
        return;

    {
        const std::scoped_lock lock (sweptFoldersLock());
        if (! sweptFolders().insert (presetsFolder.getFullPathName()).second)
            return;
    }

    {
        const std::scoped_lock lock (queueLock);
        queue.push_back (presetsFolder);
        idle.reset();
    }

    startThread();
    notify();
}

bool StaleTemporarySweeper::waitUntilIdle (int timeoutMilliseconds) { return idle.wait (timeoutMilliseconds); }

void StaleTemporarySweeper::run()
{
    platform::StaleTemporaryLimits limits;
    limits.maxFolderDepth = shownPresetFolderDepth;

    while (! threadShouldExit())
    {
        juce::File folder;
        {
            const std::scoped_lock lock (queueLock);

            if (queue.empty())
                idle.signal();
            else
            {
                folder = queue.front();
                queue.pop_front();
            }
        }

        // A notify() that came before this wait ends it at once.
        if (folder == juce::File())
            wait (-1);
        else
            platform::removeStaleTemporaries (folder, limits, [this] { return threadShouldExit(); });
    }
}
} // namespace qf
