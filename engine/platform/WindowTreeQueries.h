#pragma once

namespace qf::platform
{
// Makes the framework's questions about the window tree (XQueryTree: is this window inside
// that one, which top-level window holds it) answer "no such window" for a window that is
// gone, without an X error. The framework walks up from windows of other clients: the focused
// window when the host hands the editor the keyboard focus, and the window manager's frames
// when they move. The owners destroy those windows whenever they like, also between two of
// the framework's requests, and Xlib hands the error to the process's one error handler,
// which in a GTK host (Ardour) ends the host. Does nothing without an X display or on other
// systems. Message thread only.
void answerWindowTreeQueriesWithoutErrors();
} // namespace qf::platform
