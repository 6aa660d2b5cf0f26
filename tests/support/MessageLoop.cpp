#include "tests/support/MessageLoop.h"

#include <juce_events/juce_events.h>

namespace juce
{
// The framework's own step of its Linux event loop; public in the library, not in a header.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

void dispatchPendingMessages()
{
    // Bounded, in case something keeps posting.
    for (int step = 0; step < 1000 && juce::dispatchNextMessageOnSystemQueue (true); ++step)
    {
    }
}

bool dispatchNextMessage() { return juce::dispatchNextMessageOnSystemQueue (true); }

namespace MessageLoop
{
void runFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;

    while (juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
}
} // namespace MessageLoop
