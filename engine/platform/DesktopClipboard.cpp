/*
 * Routes text copies to the desktop clipboard. On X11 builds, each copy replaces the previous
 * X11ClipboardServer, and getText returns that server's text while it still serves, otherwise the
 * framework's clipboard. Other builds pass both calls straight to juce::SystemClipboard.
 */
#include "engine/platform/DesktopClipboard.h"

#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
#include "engine/platform/X11ClipboardServer.h"
#endif

namespace qf::platform
{
DesktopClipboard::DesktopClipboard() = default;

DesktopClipboard::~DesktopClipboard() = default;

#if JUCE_LINUX || JUCE_BSD
void DesktopClipboard::copyText (const juce::String& text)
{
    // The old server lets go of the selection before the new one takes it.
    server.reset();
    server = std::make_unique<X11ClipboardServer> (text);
}

juce::String DesktopClipboard::getText() const
{
    // A server that has stopped serving stays alive until the next copy, but its text is skipped.
    if (server != nullptr && server->isServing())
        return server->getText();

    return juce::SystemClipboard::getTextFromClipboard();
}
#else
void DesktopClipboard::copyText (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); }

juce::String DesktopClipboard::getText() const { return juce::SystemClipboard::getTextFromClipboard(); }
#endif
} // namespace qf::platform
