/*
 * Adds one change under the producer lock, so concurrent producers never claim the same slot.
 */
#include "plugin/clap/ClapParameterChangeQueue.h"

bool ClapParameterChangeQueue::push (const Change& change)
{
    const juce::SpinLock::ScopedLockType lock (producerLock);

    if (fifo.getFreeSpace() < 1)
        return false;

    const auto scope = fifo.write (1);
    scope.forEach ([&] (int slot) { slots[static_cast<size_t> (slot)] = change; });
    return true;
}
