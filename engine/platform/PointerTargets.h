#pragma once

namespace qf::platform
{
// Makes the framework hand every pointer event (motion, entering, buttons, the wheel) to the
// window the X server sent it to, with any number of editors embedded in hosts' windows.
// JUCE 7 on X11 keeps one parent position for all embedded windows, so it takes them all to
// be at one place on the screen; the one nearest the front of its desktop, the last one
// clicked, then seems to cover the others, and the wheel, hover, tooltips and the cursor of
// the window under the pointer go to that one. From the call on, as each event is taken off
// the queue and before it is handled, its window is made the front one of the desktop and the
// framework's parent position its parent's. Does nothing without an X display or on other
// systems. Message thread only.
void routePointerEventsToTheirWindows();
} // namespace qf::platform
