#pragma once

namespace qf::platform
{
// Hands on the window events the windowing system's client library has already read off its
// connection but nobody has dispatched. A host wakes the plug-in's loop only when the
// connection has data; events read early (while a paint waits for its completion, say) would
// otherwise wait for unrelated traffic, and a last Return or click would seem lost. Does
// nothing where the system delivers window events by itself (Windows). Message thread only.
void dispatchWindowEventsAlreadyRead();
} // namespace qf::platform
