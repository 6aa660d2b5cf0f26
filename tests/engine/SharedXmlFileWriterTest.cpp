/*
 * Tests a writer that merges named attributes into a shared XML file. A request waits for a quiet
 * time and only the latest one is written; destroying the writer writes one that still waits. A
 * write-now takes in a waiting change, and writeIfMissing leaves an existing file alone. The tests
 * also cover many threads, two writers in one process, and a lock file that cannot be used. The
 * helpers build a small Doc element, read its n back, and poll the file until a number appears.
 */
#include "engine/formats/SharedXmlFileWriter.h"
#include "engine/platform/InterProcessFileLock.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Long enough that no test sees the quiet time end by itself.
constexpr int neverQuiet = 600000;

// Requests name only "n", so the note attribute shows whether more than the named attributes
// reached the disk.
std::unique_ptr<juce::XmlElement> document (int number, const juce::String& note = "new")
{
    auto element = std::make_unique<juce::XmlElement> ("Doc");
    element->setAttribute ("n", number);
    element->setAttribute ("note", note);
    return element;
}

int numberIn (const juce::File& file)
{
    const auto element = juce::parseXML (file);
    // -1 stands both for an unreadable file and for a missing attribute; no test writes -1.
    return element != nullptr ? element->getIntAttribute ("n", -1) : -1;
}

void waitForNumber (const juce::File& file, int number)
{
    // Polls every 10 ms for up to 10 s and returns without failing, so the caller's own
    // expectation reports a timeout.
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         numberIn (file) != number && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for (10ms);
}

class SharedXmlFileWriterTest : public testing::Test
{
protected:
    void request (qf::SharedXmlFileWriter& writer, int number, int quietMilliseconds = neverQuiet) const
    {
        // By default the quiet time is neverQuiet, so the writer's timer never writes on its own.
        writer.requestAttributes (target, document (number), { "n" }, quietMilliseconds);
    }

    const TemporaryDataFolder dataFolder;
    const juce::File target = dataFolder.getFolder().getChildFile ("doc.xml");
};

TEST_F (SharedXmlFileWriterTest, OnlyTheLastOfABurstIsWrittenAndOneStillWaitingIsWrittenAtTheEnd)
{
    {
        qf::SharedXmlFileWriter writer;

        // 50 requests in a row with no quiet time between them; the file must not exist until the
        // writer's scope ends.
        for (int number = 1; number <= 50; ++number)
            request (writer, number);

        EXPECT_FALSE (target.exists()) << "nothing before the quiet time";
    }

    // Destroying the writer wrote the last waiting request, 50, and none of the earlier ones.
    EXPECT_EQ (numberIn (target), 50);
}

TEST_F (SharedXmlFileWriterTest, WritesOnItsOwnOnceTheRequestsStop)
{
    qf::SharedXmlFileWriter writer;
    // A 20 ms quiet time lets the writer write on its own, which the poll then waits for.
    request (writer, 7, 20);
    waitForNumber (target, 7);
    EXPECT_EQ (numberIn (target), 7);
}

TEST_F (SharedXmlFileWriterTest, AWriteSetsOnlyItsAttributesInWhatIsOnDisk)
{
    for (const bool waiting : { true, false })
    {
        SCOPED_TRACE (waiting ? "a waiting change" : "a write now");
        ASSERT_TRUE (target.replaceWithText ("<Other n=\"1\" note=\"kept\" extra=\"also kept\"/>"));
        qf::SharedXmlFileWriter writer;

        // Both paths must merge: the tag Other and the note and extra attributes stay on disk,
        // although the document sent has the tag Doc and note "new".
        if (waiting)
            request (writer, 7, 20);
        else
            EXPECT_TRUE (writer.writeAttributesNow (target, *document (7), { "n" }));

        waitForNumber (target, 7);
        const auto onDisk = juce::parseXML (target);
        ASSERT_NE (onDisk, nullptr);
        EXPECT_EQ (onDisk->getIntAttribute ("n"), 7);
        EXPECT_EQ (onDisk->getTagName(), "Other");
        EXPECT_EQ (onDisk->getStringAttribute ("note"), "kept");
        EXPECT_EQ (onDisk->getStringAttribute ("extra"), "also kept");
    }
}

TEST_F (SharedXmlFileWriterTest, AFileThatDoesNotParseGetsTheWholeDocument)
{
    ASSERT_TRUE (target.replaceWithText ("not xml"));
    qf::SharedXmlFileWriter writer;
    request (writer, 7, 20);
    waitForNumber (target, 7);
    // With no readable document to merge into, the whole document is written, so note comes out as
    // "new".
    EXPECT_EQ (juce::parseXML (target)->getStringAttribute ("note"), "new");
}

TEST_F (SharedXmlFileWriterTest, AWriteNowTakesInTheWaitingChangeWhichNeverLandsAfterIt)
{
    {
        qf::SharedXmlFileWriter writer;
        request (writer, 1);
        // The write-now names only note, yet n reads 1 afterwards, because the waiting request was
        // folded into this write.
        EXPECT_TRUE (writer.writeAttributesNow (target, *document (2, "saved"), { "note" }));

        const auto onDisk = juce::parseXML (target);
        EXPECT_EQ (onDisk->getIntAttribute ("n"), 1) << "the waiting change came later";
        EXPECT_EQ (onDisk->getStringAttribute ("note"), "saved");

        // The file is replaced by hand before the writer ends; finding 3 afterwards shows the
        // waiting change was used up and not written again.
        ASSERT_TRUE (target.replaceWithText ("<Doc n=\"3\" note=\"later\"/>"));
    }

    EXPECT_EQ (numberIn (target), 3) << "the waiting change was written once, not again at the end";
}

TEST_F (SharedXmlFileWriterTest, AWriteIfMissingLeavesAFileThatIsThere)
{
    qf::SharedXmlFileWriter writer;
    EXPECT_TRUE (writer.writeIfMissing (target, *document (1)));
    // The second call reports success but leaves n at 1.
    EXPECT_TRUE (writer.writeIfMissing (target, *document (2)));
    EXPECT_EQ (numberIn (target), 1);
}

TEST_F (SharedXmlFileWriterTest, ManyThreadsWritingManyFilesEachLeaveTheirLastDocument)
{
    qf::SharedXmlFileWriter writer;
    std::vector<std::thread> threads;

    // Eight threads send 200 requests each, with a 1 ms quiet time, to eight separate files; each
    // file must end with its last number, 199.
    for (int instance = 0; instance < 8; ++instance)
        threads.emplace_back (
            [this, &writer, instance]
            {
                const auto file = target.getSiblingFile ("doc" + juce::String (instance) + ".xml");

                for (int number = 0; number < 200; ++number)
                    writer.requestAttributes (file, document (number), { "n" }, 1);
            });

    for (auto& thread : threads)
        thread.join();

    for (int instance = 0; instance < 8; ++instance)
    {
        const auto file = target.getSiblingFile ("doc" + juce::String (instance) + ".xml");
        waitForNumber (file, 199);
        EXPECT_EQ (numberIn (file), 199);
    }
}
// Two copies of the writer in one process (a VST3 and a CLAP in one host, each with its
// own) writing one file, each its own attribute, at a brisk pace: no write undoes another.
TEST_F (SharedXmlFileWriterTest, TwoCopiesInOneProcessKeepEachOthersWrites)
{
    constexpr int writes = 300;
    qf::SharedXmlFileWriter first;
    qf::SharedXmlFileWriter second;
    std::atomic<int> undone { 0 };
    std::atomic<int> failed { 0 };

    const auto writeInTurn = [&] (qf::SharedXmlFileWriter& writer, const char* name)
    {
        for (int number = 1; number <= writes; ++number)
        {
            // Each side reads the file before writing and expects its own attribute at its
            // previous number. A count in undone would mean one write replaced the file from a
            // read taken before the other's write.
            const auto onDisk = juce::parseXML (target);

            if (number > 1 && (onDisk == nullptr || onDisk->getIntAttribute (name) != number - 1))
                ++undone;

            juce::XmlElement element ("Doc");
            element.setAttribute (name, number);

            if (! writer.writeAttributesNow (target, element, { name }))
                ++failed;

            std::this_thread::sleep_for (1ms);
        }
    };

    std::thread other ([&] { writeInTurn (second, "other"); });
    writeInTurn (first, "n");
    other.join();

    EXPECT_EQ (undone.load(), 0);
    EXPECT_EQ (failed.load(), 0);
    const auto onDisk = juce::parseXML (target);
    ASSERT_NE (onDisk, nullptr);
    EXPECT_EQ (onDisk->getIntAttribute ("n"), writes);
    EXPECT_EQ (onDisk->getIntAttribute ("other"), writes);
}

// Where the lock cannot be had, the write goes on without it rather than being dropped:
// the lock file cannot be made, or a holder has stopped and keeps it for good.
TEST_F (SharedXmlFileWriterTest, AWriteGoesOnWhenTheLockCannotBeHad)
{
    // The lock file sits beside the target, named from it with a leading dot and a .lock suffix.
    const auto lockFile = target.getSiblingFile (".doc.xml.lock");

    for (const bool heldForGood : { false, true })
    {
        SCOPED_TRACE (heldForGood ? "held for good" : "a folder in the lock file's place");
        // Removes what the previous round left in the lock file's place, whether a folder or a
        // file.
        lockFile.deleteRecursively();
        std::optional<qf::platform::InterProcessFileLock> stoppedHolder;

        if (heldForGood)
        {
            // With a 0 ms wait the lock is taken at once and held for the whole round, as a holder
            // that has stopped would hold it.
            stoppedHolder.emplace (lockFile, 0ms);
            ASSERT_EQ (stoppedHolder->getState(), qf::platform::InterProcessFileLock::State::held);
        }
        else
            ASSERT_TRUE (lockFile.createDirectory());

        // writeIfMissing, writeAttributesNow and a timed request must each still reach the disk
        // while the lock cannot be had.
        qf::SharedXmlFileWriter writer;
        EXPECT_TRUE (writer.writeIfMissing (target, *document (1)));
        EXPECT_TRUE (writer.writeAttributesNow (target, *document (2), { "n" }));
        EXPECT_EQ (numberIn (target), 2);

        request (writer, 3, 1);
        waitForNumber (target, 3);
        EXPECT_EQ (numberIn (target), 3);
        // Deleted so that the next round's writeIfMissing starts with no file.
        ASSERT_TRUE (target.deleteFile());
    }
}
} // namespace
