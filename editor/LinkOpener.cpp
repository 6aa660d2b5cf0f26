#include "editor/LinkOpener.h"

namespace
{
// One background thread for the whole process, kept while any opener exists: asking the
// desktop to open something can take a while on some systems, and the interface must not
// wait for it. Destroying the last opener waits for a launch in progress, so no job outlives
// the plug-in's code.
class LaunchThread final
{
public:
    // Message thread.
    void launch (const juce::URL& url)
    {
        pool.addJob ([url] { url.launchInDefaultBrowser(); });
    }

private:
    juce::ThreadPool pool { 1 };
};

class DesktopLinkOpener final : public LinkOpener
{
public:
    void open (const juce::URL& url) override
    {
        if (! url.isEmpty())
            launchThread->launch (url);
    }

private:
    juce::SharedResourcePointer<LaunchThread> launchThread;
};
} // namespace

std::unique_ptr<LinkOpener> LinkOpener::createForDesktop() { return std::make_unique<DesktopLinkOpener>(); }
