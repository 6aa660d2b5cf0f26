#pragma once

// A bare Xvfb display has no window manager: the properties JUCE asks for when a window
// goes on the desktop do not exist, and Xlib's default handler would end the process.
// Hosts count such errors and carry on; tests that put windows on the desktop call this first.
void countAndIgnoreXErrors();
int getXErrorCount();
