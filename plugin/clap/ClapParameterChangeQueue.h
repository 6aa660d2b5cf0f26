#pragma once

#include <juce_core/juce_core.h>

#include <array>

// Parameter edits made inside the plug-in (its editor, its preset browser), handed from the
// thread that made them to process or flush, which report them to the host. Producers may
// be any threads but the consumer's and are serialised among themselves; the consumer, the
// host's process or flush call, never waits.
class ClapParameterChangeQueue final
{
public:
    struct Change
    {
        enum class Kind
        {
            gestureBegin,
            value,
            gestureEnd
        };

        Kind kind;
        int parameterIndex;
        float normalisedValue;
    };

    // False when the queue is full and the change is dropped.
    bool push (const Change& change);

    bool isEmpty() const noexcept { return fifo.getNumReady() == 0; }

    // Consumer side: hands every waiting change to the callback, oldest first.
    template <typename Callback>
    void popAll (Callback&& callback)
    {
        const auto scope = fifo.read (fifo.getNumReady());
        scope.forEach ([&] (int slot) { callback (slots[static_cast<size_t> (slot)]); });
    }

private:
    static constexpr int capacity = 1024;

    juce::AbstractFifo fifo { capacity };
    std::array<Change, capacity> slots {};
    juce::SpinLock producerLock;
};
