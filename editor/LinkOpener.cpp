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
    void launch (LinkOpener::LaunchFunction function, const juce::URL& url)
    {
        pool.addJob ([function = std::move (function), url] { function (url); });
    }

private:
    juce::ThreadPool pool { 1 };
};

class BackgroundLinkOpener final : public LinkOpener
{
public:
    explicit BackgroundLinkOpener (LaunchFunction launchToUse)
        : launch (std::move (launchToUse))
    {
    }

    void open (const juce::URL& url) override
    {
        if (! url.isEmpty())
            launchThread->launch (launch, url);
    }

private:
    LaunchFunction launch;
    juce::SharedResourcePointer<LaunchThread> launchThread;
};
} // namespace

std::unique_ptr<LinkOpener> LinkOpener::createForDesktop()
{
    return createInBackground ([] (const juce::URL& url) { return url.launchInDefaultBrowser(); });
}

std::unique_ptr<LinkOpener> LinkOpener::createInBackground (LaunchFunction launch)
{
    return std::make_unique<BackgroundLinkOpener> (std::move (launch));
}
