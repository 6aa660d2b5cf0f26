#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace qf::platform
{
class X11ClipboardServer;

// The desktop's clipboard for text, one for the process: every instance holds it through
// juce::SharedResourcePointer, so what was copied stays on the clipboard until another
// program copies or the last instance goes. On X11 a copy is served by a thread and an X
// connection of its own, which exist only while the copy is on the clipboard; elsewhere it
// is the framework's clipboard.
class DesktopClipboard final
{
public:
    DesktopClipboard();
    ~DesktopClipboard();

    // Message thread.
    void copyText (const juce::String& text);

    // Message thread: the last copy while it is still on the clipboard, or else what another
    // program holds there, read through the framework with its bounded wait.
    juce::String getText() const;

private:
#if JUCE_LINUX || JUCE_BSD
    std::unique_ptr<X11ClipboardServer> server;
#endif

    JUCE_DECLARE_NON_COPYABLE (DesktopClipboard)
};
} // namespace qf::platform
