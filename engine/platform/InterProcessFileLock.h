#pragma once

#include <juce_core/juce_core.h>

#include <chrono>
#include <cstdint>

namespace qf::platform
{
// An advisory lock on a lock file, between processes and between copies of this code in
// one process (a VST3 and a CLAP in one host each hold their own): every instance opens the
// file for itself, and the lock belongs to that opening. Taken on construction, within a
// bounded wait, and let go when the instance goes; a process that ends lets go with it. The
// lock file is made when missing and never removed: a removal would race with those that
// wait on it. Never for the audio thread: it may wait. POSIX: flock().
class InterProcessFileLock final
{
public:
    enum class State
    {
        held,
        busy,       // another holder kept it for the whole wait
        unavailable // no lock file, or a file system without locks
    };

    // Tries at once, then again after short pauses until maxWait has passed.
    InterProcessFileLock (const juce::File& lockFile, std::chrono::milliseconds maxWait);
    ~InterProcessFileLock();

    State getState() const noexcept { return state; }

private:
    // The open lock file: a descriptor, or a handle where there are handles.
    std::intptr_t file;
    State state = State::unavailable;

    JUCE_DECLARE_NON_COPYABLE (InterProcessFileLock)
};
} // namespace qf::platform
