/*
 * Tests the factory content download end to end: a LocalHttpServer plays the remote side, the
 * fixture points the processor at it, presses Download and then pumps the message loop while
 * reading the download panel's status text. Each test then checks the outcome on disk: the library
 * gains the factory files or nothing, the user's own files keep their text and no file appears
 * outside the library folder. The processor's factoryDownloadAvailable flag tells whether the
 * Download button stays for another try.
 */
#include "tests/presets/browser/ArchiveMaking.h"
#include "tests/presets/browser/CommandsFixture.h"
#include "tests/presets/browser/LocalHttpServer.h"
#include "tests/support/MessageLoop.h"

namespace
{
class FactoryDownload : public CommandsFixture
{
protected:
    void startDownloadFrom (const LocalHttpServer& server, const FactoryDownloadLimits& limits = {})
    {
        startDownloadFrom (server.getUrl ("factory.zip"), limits);
    }

    // Records the files outside the library first, so every test can compare against them at its
    // end; the browser is built afterwards, so each call gets a new browser and a new download.
    void startDownloadFrom (const juce::URL& address, const FactoryDownloadLimits& limits = {})
    {
        outsideBefore = filesOutsideTheLibrary();
        processor.factoryDownloadAvailable = true;
        // Moved, not copied: the framework copies a URL's empty post data with memcpy from null.
        processor.factoryContentUrl = juce::URL (address);
        makeCommandBrowser();
        // The limits must be set before the press, which starts the transfer.
        commands().setDownloadLimits (limits);
        press (downloadButton);
    }

    // Runs the message loop while the download runs, noting every new status text, until
    // the download ends or the panel shows the text to stop at.
    // The limit guards against a hang, it is no speed goal: under sanitizers, unpacking up to
    // the size limit takes far longer than in a release build.
    juce::StringArray followPanel (int limitMilliseconds = 180000, const juce::String& stopAt = {})
    {
        juce::StringArray seen;
        auto* download = commands().getDownload();
        // Elapsed time is measured with the unsigned millisecond counter, so limitMilliseconds is
        // converted to the same type.
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) limitMilliseconds;

        // Looked at after every message, so that a text shown for one timer tick is seen too.
        while (download != nullptr && download->isRunning() && juce::Time::getMillisecondCounter() < end)
        {
            // Only a change of text is recorded, so a run of identical texts counts once in the
            // result.
            const auto& text = download->getPanel().getStatusText();
            if (seen.isEmpty() || seen[seen.size() - 1] != text)
                seen.add (text);

            if (text == stopAt)
                break;

            // Every panel state seen must keep the progress fraction in 0 to 1, including the
            // states before the first byte and after a failure.
            const auto fraction = download->getPanel().getFraction();
            EXPECT_TRUE (fraction >= 0.0f && fraction <= 1.0f) << fraction;

            // When no message is waiting, the loop sleeps briefly instead of spinning while the
            // transfer thread works.
            if (! dispatchNextMessage())
                juce::Thread::sleep (1);
        }

        return seen;
    }

    // Takes what follows the last double space, so "Downloading  42%" gives 42; getIntValue stops
    // at the percent sign.
    static int percentOf (const juce::String& status) { return status.fromLastOccurrenceOf ("  ", false, false).getIntValue(); }

    juce::StringArray filesOutsideTheLibrary() const
    {
        juce::StringArray outside;
        // listFiles gives paths relative to the data folder, so the library's own files all begin
        // with "Library/".
        for (const auto& name : listFiles (dataFolder.getFolder()))
            if (! name.startsWith ("Library/"))
                outside.add (name);
        return outside;
    }

    juce::StringArray outsideBefore;
};

// Forty padded presets plus a changed user preset and a favorites file whose local copies must
// survive the unpacking.
ArchiveEntries factoryEntries()
{
    ArchiveEntries entries;
    for (int index = 0; index < 40; ++index)
        entries.push_back ({ "Factory/Preset " + juce::String (index) + ".qfpreset",
                             presetText ("VexmoorSettings", "Preset " + juce::String (index), 10.0f) +
                                 juce::String::repeatedString ("<!-- padding -->", 200) });

    // These two names also exist in the user's folder in the first test, so the archive offers a
    // replacement the download must not apply.
    entries.push_back ({ "User/Changed.qfpreset", "factory text" });
    entries.push_back ({ "favorites.xml", "<Favorites/>" });
    return entries;
}

TEST_F (FactoryDownload, RunsFromZeroToAHundredPercentUnpacksAndKeepsTheUsersFiles)
{
    writeFile ("User/Changed.qfpreset", "the user's text");
    writeFile ("favorites.xml", "<Favorites><Item/></Favorites>");
    // Slices of 8192 bytes with a 20 ms pause between them, so the panel gets time to show
    // percentages between 0 and 100.
    LocalHttpServer server ({ 200, makeZip (factoryEntries()), 8192, 20 });
    startDownloadFrom (server);

    ASSERT_NE (commands().getDownload(), nullptr);
    auto& panel = commands().getDownload()->getPanel();
    EXPECT_EQ (panel.getParentComponent(), browser.get());
    // In the 900 by 300 browser the 360 wide panel is centred across: 270 pixels on each side.
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (270, 135, 360, 135));

    const auto seen = followPanel();
    ASSERT_GE (seen.size(), 3) << seen.joinIntoString (" | ");
    EXPECT_EQ (seen[0], "Downloading  0%");
    EXPECT_EQ (seen[seen.size() - 1], "Unarchiving");

    int last = -1;
    int between = 0;
    // The last text is "Unarchiving" and is checked on its own; every text before it must be a
    // download percentage that never falls.
    for (int index = 0; index + 1 < seen.size(); ++index)
    {
        EXPECT_TRUE (seen[index].startsWith ("Downloading  ")) << seen[index];
        const auto percent = percentOf (seen[index]);
        EXPECT_GE (percent, last);
        EXPECT_LE (percent, 100);
        between += percent > 0 && percent < 100 ? 1 : 0;
        last = percent;
    }
    EXPECT_GT (between, 0) << "the panel showed progress on the way";
    std::cout << "panel texts: " << seen.joinIntoString (" | ") << std::endl;

    // After success the panel is taken off the browser and the flag cleared, so the Download
    // button is no longer offered.
    EXPECT_EQ (panel.getParentComponent(), nullptr);
    EXPECT_FALSE (processor.factoryDownloadAvailable);
    EXPECT_TRUE (folder.getChildFile ("Factory/Preset 39.qfpreset").existsAsFile());
    EXPECT_TRUE (folder.getChildFile ("User").isDirectory());
    EXPECT_EQ (folder.getChildFile ("User/Changed.qfpreset").loadFileAsString(), "the user's text");
    EXPECT_EQ (folder.getChildFile ("favorites.xml").loadFileAsString(), "<Favorites><Item/></Favorites>");
    EXPECT_EQ (filesOutsideTheLibrary(), outsideBefore);
}

TEST_F (FactoryDownload, AFailedTransferUnpacksNothingAndSaysSo)
{
    struct Case
    {
        const char* what;
        LocalHttpServer::Reply reply;
    };
    const Case cases[] = {
        { "error page", { 404, makeZip (factoryEntries()), 4096, 0 } },
        { "connection cut short", { 200, makeZip (factoryEntries()), 4096, 0, 10 * 1024 * 1024 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LocalHttpServer server (c.reply);
        startDownloadFrom (server);

        const auto seen = followPanel();
        EXPECT_TRUE (seen.contains ("Download failed")) << seen.joinIntoString (" | ");
        EXPECT_FALSE (seen.contains ("Unarchiving"));
        // A failed transfer must never reach unpacking, so no Factory folder may appear.
        EXPECT_FALSE (folder.getChildFile ("Factory").exists());
        EXPECT_TRUE (processor.factoryDownloadAvailable) << "the button stays for another try";
        EXPECT_EQ (commands().getDownload()->getPanel().getParentComponent(), nullptr);
        EXPECT_EQ (filesOutsideTheLibrary(), outsideBefore);
    }
}

TEST_F (FactoryDownload, ATransferPastItsSizeOrTimeFailsAndLeavesNoFileBehind)
{
    // Each case can pass only the one limit it is about; the others are far away.
    constexpr juce::int64 maxBytes = 1024 * 1024;
    // A single copy of the factory archive serves as the repeated body of the endless replies.
    const auto oneSlice = makeZip (factoryEntries());

    struct Case
    {
        const char* what;
        LocalHttpServer::Reply reply;
        FactoryDownloadLimits limits;
    };
    const Case cases[] = {
        { "endless reply", { 200, oneSlice, 65536, 0, -1, true }, { maxBytes, 5000, 60000 } },
        { "announced length over the limit", { 200, oneSlice, 65536, 0, maxBytes + 1 }, { maxBytes, 5000, 60000 } },
        { "endless trickle", { 200, juce::MemoryBlock (256, true), 256, 20, -1, true }, { maxBytes, 5000, 1000 } },
        { "silence after the headers", { 200, {}, 4096, 0, 1000, false, true }, { maxBytes, 300, 60000 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LocalHttpServer server (c.reply);
        startDownloadFrom (server, c.limits);
        // Taken before the transfer ends, so the test can check afterwards that the partial
        // archive file was deleted.
        const auto archive = commands().getDownload()->getArchiveFile();

        const auto seen = followPanel (20000, "Download failed");
        ASSERT_TRUE (seen.contains ("Download failed")) << seen.joinIntoString (" | ");
        std::cout << c.what << ": " << server.getBodyBytesSent() << " bytes sent" << std::endl;

        EXPECT_FALSE (archive.exists());
        // 8 MiB of slack over the limit allows for data already in flight in socket buffers when
        // the client stops reading.
        EXPECT_LT (server.getBodyBytesSent(), maxBytes + 8 * 1024 * 1024) << "the transfer stopped near the limit";
        EXPECT_FALSE (folder.getChildFile ("Factory").exists());
        EXPECT_TRUE (processor.factoryDownloadAvailable);
        EXPECT_EQ (filesOutsideTheLibrary(), outsideBefore);
    }
}

// Replies the framework's own reader could not take: a chunk that announces more than any
// buffer (it wrote past its own), and a first byte followed by silence (it waited for a whole
// block with no time limit).
TEST_F (FactoryDownload, AHostileReplyFailsAndLeavesNoFileBehind)
{
    constexpr juce::int64 maxBytes = 1024 * 1024;
    const juce::MemoryBlock someBytes (65536, true);

    struct Case
    {
        const char* what;
        LocalHttpServer::Reply reply;
    };
    const Case cases[] = {
        { "chunk size ffffffffffffffff",
          { 200, someBytes, 65536, 0, -1, false, true,
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n" } },
        { "one byte, then silence", { 200, juce::MemoryBlock (1, true), 4096, 0, 1000, false, true } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LocalHttpServer server (c.reply);
        // The stall limit ends the silence, long before the total limit could.
        startDownloadFrom (server, { maxBytes, 500, 600000 });
        const auto archive = commands().getDownload()->getArchiveFile();

        const auto started = juce::Time::getMillisecondCounter();
        const auto seen = followPanel (60000, "Download failed");
        ASSERT_TRUE (seen.contains ("Download failed")) << seen.joinIntoString (" | ");
        std::cout << c.what << ": failed after " << juce::Time::getMillisecondCounter() - started << " ms" << std::endl;

        EXPECT_FALSE (archive.exists());
        EXPECT_FALSE (folder.getChildFile ("Factory").exists());
        EXPECT_TRUE (processor.factoryDownloadAvailable);
        EXPECT_EQ (filesOutsideTheLibrary(), outsideBefore);
    }
}

// A web page in place of the archive arrives whole; what the unpacking makes of it is its
// own business, but the page itself is not kept anywhere.
TEST_F (FactoryDownload, AWebPageInPlaceOfTheArchiveIsNotKept)
{
    const juce::String page = "<!DOCTYPE html><html><body>Moved to the new shop</body></html>";
    juce::MemoryBlock body;
    // The body is the page's UTF-8 bytes, so the Content-Length in the head matches it exactly.
    body.append (page.toRawUTF8(), page.getNumBytesAsUTF8());
    LocalHttpServer server ({ 200, body, 4096, 0, -1, false, false,
                              "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                                  juce::String (page.getNumBytesAsUTF8()) + "\r\nConnection: close\r\n\r\n" });
    startDownloadFrom (server);
    const auto archive = commands().getDownload()->getArchiveFile();

    const auto seen = followPanel();
    std::cout << "panel texts: " << seen.joinIntoString (" | ") << std::endl;

    // The head and length are correct, so any refusal must come from the unpacking, not from the
    // transfer.
    EXPECT_FALSE (seen.contains ("Download failed")) << "the transfer itself succeeded";
    EXPECT_FALSE (archive.exists());
    EXPECT_FALSE (folder.getChildFile ("Factory").exists());
    EXPECT_EQ (filesOutsideTheLibrary(), outsideBefore);
}

TEST_F (FactoryDownload, ABombFromTheServerIsStoppedAtTheLimit)
{
    // The archive holds one entry with an 80 MiB size argument, far past what unpacking may write;
    // no file from it may remain, not even a partial one.
    LocalHttpServer server ({ 200, makeLyingBomb ("Factory/Huge.qfpreset", 80 * 1024 * 1024), 65536, 0 });
    startDownloadFrom (server);

    const auto seen = followPanel();
    EXPECT_TRUE (seen.contains ("Unarchiving failed")) << seen.joinIntoString (" | ");
    EXPECT_FALSE (folder.getChildFile ("Factory/Huge.qfpreset").exists());
    EXPECT_EQ (listFiles (folder.getChildFile ("Factory")), juce::StringArray());
    EXPECT_EQ (filesOutsideTheLibrary(), outsideBefore);
}

// An archive goes in whole or not at all: the good entry before the failing one is not
// written either, and no folder made for it stays.
TEST_F (FactoryDownload, AnArchiveThatFailsLateWritesNothing)
{
    const ArchiveEntries before { { "Early/Good.qfpreset", presetText ("VexmoorSettings", "Good", 10.0f) } };
    // The good entry comes before the failing one, so a writer that went entry by entry would
    // already have created Early.
    LocalHttpServer server ({ 200, makeLyingBomb ("Late/Huge.qfpreset", 80 * 1024 * 1024, before), 65536, 0 });
    startDownloadFrom (server);

    auto& panel = commands().getDownload()->getPanel();
    followPanel (20000, "Unarchiving failed");

    ASSERT_EQ (panel.getStatusText(), "Unarchiving failed");
    // The last child is drawn on top, so the failed panel must stay above the columns instead of
    // being removed as after a transfer failure.
    EXPECT_EQ (browser->getChildren().getLast(), &panel) << "the failure shows over the columns";
    EXPECT_EQ (fileNames (browser->getLibrary().getPresetFiles()), juce::StringArray());
    EXPECT_FALSE (folder.getChildFile ("Early").exists());
    EXPECT_FALSE (folder.getChildFile ("Late").exists());
    EXPECT_TRUE (processor.factoryDownloadAvailable);
}

TEST_F (FactoryDownload, OneDownloadAtATimeAndClosingTheEditorCancelsIt)
{
    // 1 KiB slices 50 ms apart keep the transfer running through the whole test.
    LocalHttpServer server ({ 200, makeZip (factoryEntries()), 1024, 50 });
    startDownloadFrom (server);
    auto* first = commands().getDownload();
    ASSERT_NE (first, nullptr);
    EXPECT_TRUE (first->isRunning());

    press (downloadButton);
    // A second press while one runs returns the same download object and, as the request count
    // shows, opens no second connection.
    EXPECT_EQ (commands().getDownload(), first);

    MessageLoop::runFor (150);
    EXPECT_EQ (server.getRequestCount(), 1);
    ASSERT_TRUE (first->isRunning());

    // The host closes the editor in the middle of the transfer.
    browser.reset();
    MessageLoop::runFor (50);

    EXPECT_FALSE (folder.getChildFile ("Factory").exists());
    EXPECT_EQ (filesOutsideTheLibrary(), outsideBefore);
}

TEST_F (FactoryDownload, NoAddressRemovesThePanelAndAnUnreachableOneFails)
{
    // An empty address never starts a transfer: the panel is removed at once and the button is
    // kept.
    startDownloadFrom (juce::URL());
    ASSERT_NE (commands().getDownload(), nullptr);
    EXPECT_FALSE (commands().getDownload()->isRunning());
    EXPECT_EQ (commands().getDownload()->getPanel().getParentComponent(), nullptr);
    EXPECT_TRUE (processor.factoryDownloadAvailable);

    // Connecting is the transfer thread's work, so the message thread never waits for it.
    startDownloadFrom (juce::URL ("http://127.0.0.1:1/factory.zip"));
    EXPECT_TRUE (commands().getDownload()->isRunning());
    EXPECT_TRUE (followPanel().contains ("Download failed"));
    EXPECT_EQ (commands().getDownload()->getPanel().getParentComponent(), nullptr);
    EXPECT_TRUE (processor.factoryDownloadAvailable);
    EXPECT_EQ (filesOutsideTheLibrary(), outsideBefore);
}
} // namespace
