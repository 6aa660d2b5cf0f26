#pragma once

// Delivers the messages already posted to the message thread (callAsync, timers that are
// due), as the host's event loop would between two user actions. Test thread = message thread.
void dispatchPendingMessages();

// Delivers the next posted message, if one is waiting; false when none was. Lets a test look
// at the state between two messages. Message thread only.
bool dispatchNextMessage();

// Runs the JUCE message loop of this process for a while: timers fire, posted messages and
// window events are handled. Message thread only.
namespace MessageLoop
{
void runFor (int milliseconds);
} // namespace MessageLoop
