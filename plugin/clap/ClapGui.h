#pragma once

#include "plugin/clap/ClapEventLoop.h"

#include <clap/ext/gui.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The processor's editor as a CLAP gui: embedded into the host's X11 window, sized through
// the editor's constrainer, with JUCE's message loop running while it exists. Every function
// is called on the host's main thread; each takes the framework's message lock, which is
// free when the host drives the loop and waits for JUCE's own thread otherwise.
class ClapGui final : private juce::ComponentListener
{
public:
    ClapGui (juce::AudioProcessor& processor, const clap_host_t& host);
    ~ClapGui() override;

    static bool isApiSupported (const char* api, bool isFloating) noexcept;

    bool create (const char* api, bool isFloating);
    void destroy();
    bool getSize (uint32_t& width, uint32_t& height) const;
    bool canResize() const;
    bool getResizeHints (clap_gui_resize_hints_t& hints) const;
    bool adjustSize (uint32_t& width, uint32_t& height) const;
    bool setSize (uint32_t width, uint32_t height);
    bool setParent (const clap_window_t& window);
    bool setVisible (bool shouldBeVisible);

    void onTimer (clap_id timerId);
    void onFd (int fd, clap_posix_fd_flags_t flags);

private:
    // Message thread: the editor resized itself (its corner, a stored size), not through the host.
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;

    juce::Rectangle<int> constrained (uint32_t width, uint32_t height) const;
    double getPixelsPerPoint() const;
    juce::Rectangle<int> toPixels (juce::Rectangle<int> points) const;

    juce::AudioProcessor& processor;
    const clap_host_t& host;
    std::unique_ptr<ClapEventLoop> eventLoop;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    bool isResizingForHost = false;

    JUCE_DECLARE_NON_COPYABLE (ClapGui)
};
