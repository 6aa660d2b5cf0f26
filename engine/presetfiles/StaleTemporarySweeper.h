#pragma once

#include <juce_core/juce_core.h>

#include <deque>
#include <mutex>
#include <set>

namespace qf
{
// Removes, on a thread of its own, the temporary files that writes into a preset folder left
// when their process died (an import cut short by a crashed host leaves thousands), as
// platform::removeStaleTemporaries does, down to the folders the browser shows. Each folder
// is swept once per process, when the first instance that uses it starts. Shared through
// juce::SharedResourcePointer; the last owner to go stops a sweep under way between two names.
class StaleTemporarySweeper final : private juce::Thread
{
public:
    StaleTemporarySweeper();
    ~StaleTemporarySweeper() override;

    // Any thread: has the folder swept soon unless this process asked for it before.
    void sweepOnce (const juce::File& presetsFolder);

    // Any thread: waits until every folder asked for is swept; false after the timeout.
    bool waitUntilIdle (int timeoutMilliseconds);

private:
    // The sweeping thread.
    void run() override;

    std::mutex queueLock;
    std::deque<juce::File> queue;
    // Signalled while the queue is empty and no sweep is under way.
    juce::WaitableEvent idle { true };

    JUCE_DECLARE_NON_COPYABLE (StaleTemporarySweeper)
};
} // namespace qf
