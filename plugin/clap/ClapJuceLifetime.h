#pragma once

// JUCE's GUI and message support for as long as the host keeps the entry initialised.
// Hosts may initialise the entry more than once, so the calls are counted. Any thread.
namespace ClapJuceLifetime
{
void acquire();
void release();
bool isRunning();
} // namespace ClapJuceLifetime
