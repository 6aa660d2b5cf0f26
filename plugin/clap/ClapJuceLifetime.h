#pragma once

// JUCE's GUI and message support for as long as the host keeps the entry initialised.
// Hosts may initialise the entry more than once, so the calls are counted. Any thread.
namespace ClapJuceLifetime
{
void acquire();
void release();
bool isRunning();

// Main thread, for a host that drives no message loop of ours: JUCE's messages are then
// dispatched on a thread of JUCE's own, as its VST3 client does on Linux, until the entry
// is deinitialised.
void runOwnMessageThread();
} // namespace ClapJuceLifetime
