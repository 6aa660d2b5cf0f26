#pragma once

#include <juce_core/juce_core.h>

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
};
