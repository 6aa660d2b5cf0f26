/*
 * Tests that a background link opener returns before a launch finishes and keeps opening links
 * after a launch fails. SlowDesktop's launch function signals when it starts, then blocks on an
 * event the test releases. That lets a test look at the recorded links while a launch is still
 * held.
 */
#include "editor/LinkOpener.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace
{
// A launch function that records each link and can be held up, as a slow desktop would.
class SlowDesktop
{
public:
    LinkOpener::LaunchFunction launchFunction (bool result)
    {
        // The lambda captures this, so the SlowDesktop must outlive any opener that calls it.
        return [this, result] (const juce::URL& url)
        {
            started.signal();
            // The link is recorded only after release, so an empty list proves the launch is still
            // running. The ten-second limit stops a stuck launch from hanging the test.
            released.wait (10000);
            const std::scoped_lock lock (mutex);
            launched.push_back (url.toString (true));
            return result;
        };
    }

    std::vector<juce::String> getLaunched()
    {
        const std::scoped_lock lock (mutex);
        return launched;
    }

    juce::WaitableEvent started { false };
    // Manual reset: once signalled, every later launch passes straight through.
    juce::WaitableEvent released { true };

private:
    std::mutex mutex;
    std::vector<juce::String> launched;
};

TEST (LinkOpenerTest, OpeningReturnsWhileTheDesktopIsStillBusy)
{
    SlowDesktop desktop;
    auto opener = LinkOpener::createInBackground (desktop.launchFunction (true));

    opener->open (juce::URL ("https://www.quillfen.com"));

    ASSERT_TRUE (desktop.started.wait (10000));
    EXPECT_TRUE (desktop.getLaunched().empty());

    desktop.released.signal();
    // The check below expects the released launch to have recorded its link by the time the opener
    // is gone.
    opener.reset();
    EXPECT_EQ (desktop.getLaunched(), std::vector<juce::String> { "https://www.quillfen.com" });
}

TEST (LinkOpenerTest, FailedLaunchesAreDroppedAndLaterLinksStillOpen)
{
    SlowDesktop desktop;
    desktop.released.signal();
    auto opener = LinkOpener::createInBackground (desktop.launchFunction (false));

    opener->open (juce::URL ("unknown-scheme:nothing"));
    opener->open (juce::URL());
    opener->open (juce::URL ("https://www.quillfen.com/chat"));

    // Polls for up to about ten seconds (1000 × 10 ms), because launches run on another thread.
    for (auto wait = 0; wait < 1000 && desktop.getLaunched().size() < 2; ++wait)
        juce::Thread::sleep (10);

    // Only two of the three links are expected: the empty URL should never reach the launch
    // function, while the link after a failed launch still does.
    EXPECT_EQ (desktop.getLaunched(), (std::vector<juce::String> { "unknown-scheme:nothing", "https://www.quillfen.com/chat" }));
}
} // namespace
