#pragma once

#include <atomic>
#include <functional>
#include <thread>

// Calls one block's work over and over on a thread of its own, as a host's audio thread
// does, until stopped; counts the blocks and remembers whether any output went bad.
class AudioThread final
{
public:
    // The block returns false when its output was not finite.
    explicit AudioThread (std::function<bool()> processOneBlock);
    ~AudioThread();

    void stop();
    int getBlocks() const noexcept { return blocks.load(); }
    bool hadBadOutput() const noexcept { return badOutput.load(); }

private:
    std::function<bool()> process;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> badOutput { false };
    std::thread thread;
};
