#include "engine/formats/SharedXmlFileWriter.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Long enough that no test sees the quiet time end by itself.
constexpr int neverQuiet = 600000;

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
    return element != nullptr ? element->getIntAttribute ("n", -1) : -1;
}

void waitForNumber (const juce::File& file, int number)
{
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         numberIn (file) != number && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for (10ms);
}

class SharedXmlFileWriterTest : public testing::Test
{
protected:
    void request (qf::SharedXmlFileWriter& writer, int number, int quietMilliseconds = neverQuiet) const
    {
        writer.requestAttributes (target, document (number), { "n" }, quietMilliseconds);
    }

    const TemporaryDataFolder dataFolder;
    const juce::File target = dataFolder.getFolder().getChildFile ("doc.xml");
};

TEST_F (SharedXmlFileWriterTest, OnlyTheLastOfABurstIsWrittenAndOneStillWaitingIsWrittenAtTheEnd)
{
    {
        qf::SharedXmlFileWriter writer;

        for (int number = 1; number <= 50; ++number)
            request (writer, number);

        EXPECT_FALSE (target.exists()) << "nothing before the quiet time";
    }

    EXPECT_EQ (numberIn (target), 50);
}

TEST_F (SharedXmlFileWriterTest, WritesOnItsOwnOnceTheRequestsStop)
{
    qf::SharedXmlFileWriter writer;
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
    EXPECT_EQ (juce::parseXML (target)->getStringAttribute ("note"), "new");
}

TEST_F (SharedXmlFileWriterTest, AWriteNowTakesInTheWaitingChangeWhichNeverLandsAfterIt)
{
    {
        qf::SharedXmlFileWriter writer;
        request (writer, 1);
        EXPECT_TRUE (writer.writeAttributesNow (target, *document (2, "saved"), { "note" }));

        const auto onDisk = juce::parseXML (target);
        EXPECT_EQ (onDisk->getIntAttribute ("n"), 1) << "the waiting change came later";
        EXPECT_EQ (onDisk->getStringAttribute ("note"), "saved");

        ASSERT_TRUE (target.replaceWithText ("<Doc n=\"3\" note=\"later\"/>"));
    }

    EXPECT_EQ (numberIn (target), 3) << "the waiting change was written once, not again at the end";
}

TEST_F (SharedXmlFileWriterTest, AWriteIfMissingLeavesAFileThatIsThere)
{
    qf::SharedXmlFileWriter writer;
    EXPECT_TRUE (writer.writeIfMissing (target, *document (1)));
    EXPECT_TRUE (writer.writeIfMissing (target, *document (2)));
    EXPECT_EQ (numberIn (target), 1);
}

TEST_F (SharedXmlFileWriterTest, ManyThreadsWritingManyFilesEachLeaveTheirLastDocument)
{
    qf::SharedXmlFileWriter writer;
    std::vector<std::thread> threads;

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
} // namespace
