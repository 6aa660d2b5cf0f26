#include "engine/platform/X11ClipboardServer.h"
#include "presets/browser/SystemPresetClipboard.h"
#include "tests/support/ClipboardPeer.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/XErrors.h"

#include <gtest/gtest.h>

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Long enough for any loaded machine; a request that waits for the message thread, which the
// test holds, never gets its answer.
constexpr int answerTimeoutMilliseconds = 5000;

const juce::String copied = juce::String::fromUTF8 ("07 Gentle Glue \xc3\xbc \xe2\x82\xac");

struct TextTarget
{
    const char* name;
    std::string bytes;
};

const TextTarget textTargets[] {
    { "UTF8_STRING", copied.toStdString() },
    { "TEXT", copied.toStdString() },
    { "STRING", "07 Gentle Glue \xfc ?" }, // Latin-1, what it cannot hold as '?'
};

// The clipboard as the browser and the name field use it, with another program on the
// display. The test body runs on the message thread and never lets the loop run while it
// asks: the plug-in's own event handling is held, as in a host that waits on that thread.
class SystemClipboardWithPeer : public testing::Test
{
protected:
    SystemClipboardWithPeer() { countAndIgnoreXErrors(); }

    void SetUp() override { ASSERT_TRUE (peer.isOpen()); }

    // Bounded. The loop runs meanwhile, as a host's does after the copy, until the new owner is
    // known; then the test holds it again.
    bool waitUntilOwnerIsNot (unsigned long owner) const
    {
        for (int waited = 0; waited < answerTimeoutMilliseconds && peer.getClipboardOwner() == owner; waited += 10)
            MessageLoop::runFor (10);

        return peer.getClipboardOwner() != owner;
    }

    ClipboardPeer peer;
};

TEST_F (SystemClipboardWithPeer, AnswersTargetsAndTextWhileTheMessageThreadIsHeld)
{
    SystemPresetClipboard clipboard;
    const auto ownerBefore = peer.getClipboardOwner();
    clipboard.copyText (copied);
    ASSERT_TRUE (waitUntilOwnerIsNot (ownerBefore));

    const auto targets = peer.requestTargets (answerTimeoutMilliseconds);
    ASSERT_TRUE (targets.has_value()) << "no answer to TARGETS";

    for (const auto* expected : { "TARGETS", "UTF8_STRING", "STRING", "TEXT" })
        EXPECT_NE (std::find (targets->begin(), targets->end(), expected), targets->end()) << expected;

    for (const auto& target : textTargets)
    {
        const auto text = peer.requestText (target.name, answerTimeoutMilliseconds);
        ASSERT_TRUE (text.has_value()) << "no answer for " << target.name;
        EXPECT_EQ (*text, target.bytes) << target.name;
    }

    EXPECT_FALSE (peer.requestText ("image/png", answerTimeoutMilliseconds).has_value());
    EXPECT_EQ (clipboard.getText(), copied);
}

TEST_F (SystemClipboardWithPeer, LeavesNoThreadConnectionOrWindowAfterTheLastHolderGoes)
{
    const auto socketsBefore = countOpenSockets();
    unsigned long owner = 0;
    {
        SystemPresetClipboard first;
        const SystemPresetClipboard second;
        const auto ownerBefore = peer.getClipboardOwner();
        first.copyText ("one");
        first.copyText ("two"); // the first copy's server goes before the second's takes over
        ASSERT_TRUE (waitUntilOwnerIsNot (ownerBefore));
        owner = peer.getClipboardOwner();

        EXPECT_EQ (countThreadsNamed (qf::platform::X11ClipboardServer::threadName), 1);
        EXPECT_EQ (countOpenSockets(), socketsBefore + 1);
        EXPECT_EQ (peer.requestText ("UTF8_STRING", answerTimeoutMilliseconds), std::optional<std::string> ("two"));
        EXPECT_EQ (second.getText(), "two");
    }

    EXPECT_EQ (countThreadsNamed (qf::platform::X11ClipboardServer::threadName), 0);
    EXPECT_EQ (countOpenSockets(), socketsBefore);
    EXPECT_EQ (peer.getClipboardOwner(), 0u);
    EXPECT_FALSE (peer.windowExists (owner));
}

TEST_F (SystemClipboardWithPeer, TakesTextAnotherProgramCopiedAndLetsItsOwnGo)
{
    SystemPresetClipboard clipboard;
    const auto ownerBefore = peer.getClipboardOwner();
    clipboard.copyText ("ours");
    ASSERT_TRUE (waitUntilOwnerIsNot (ownerBefore));

    peer.copyText ("theirs \xc3\xa9");

    // The server hears that the selection went and ends, connection and all.
    for (int waited = 0;
         waited < answerTimeoutMilliseconds && countThreadsNamed (qf::platform::X11ClipboardServer::threadName) > 0; waited += 10)
        juce::Thread::sleep (10);

    EXPECT_EQ (countThreadsNamed (qf::platform::X11ClipboardServer::threadName), 0);
    EXPECT_EQ (clipboard.getText(), juce::String::fromUTF8 ("theirs \xc3\xa9"));

    // And a copy after that is on the clipboard again.
    const auto peersOwner = peer.getClipboardOwner();
    clipboard.copyText ("ours again");
    ASSERT_TRUE (waitUntilOwnerIsNot (peersOwner));
    EXPECT_EQ (peer.requestText ("UTF8_STRING", answerTimeoutMilliseconds), std::optional<std::string> ("ours again"));
}
} // namespace
