#pragma once

// Delivers the messages already posted to the message thread (callAsync, timers that are
// due), as the host's event loop would between two user actions. Test thread = message thread.
void dispatchPendingMessages();
