#pragma once

// Runs the JUCE message loop of this process for a while: timers fire, posted messages and
// window events are handled. Message thread only.
namespace MessageLoop
{
void runFor (int milliseconds);
} // namespace MessageLoop
