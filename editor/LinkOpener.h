#pragma once

#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

// Hands a web address or a mail link to the desktop. The interface's buttons go through
// this seam so that tests can see what would open without launching anything.
class LinkOpener
{
public:
    virtual ~LinkOpener() = default;

    // Message thread. Returns at once; a link the desktop cannot handle is dropped silently.
    virtual void open (const juce::URL& url) = 0;

    // Opens links with the desktop's default browser or mail program.
    static std::unique_ptr<LinkOpener> createForDesktop();

    // Runs the launch function on a background thread, one link after another; its result
    // is not looked at. Destroying the last such opener waits for a launch in progress and
    // drops the links still waiting.
    using LaunchFunction = std::function<bool (const juce::URL&)>;
    static std::unique_ptr<LinkOpener> createInBackground (LaunchFunction launch);
};
