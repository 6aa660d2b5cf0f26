/*
 * Tests a writer that takes XML documents along with their target files, keeps only the newest,
 * and writes it once requests stop for the quiet time given to its constructor, or when it is
 * destroyed. writeNow writes at once and drops any document still waiting, so that one cannot land
 * later. Every check reads the result back through the n attribute that document() stores.
 */
#include "engine/formats/DeferredXmlFileWrite.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace std::chrono_literals;

// Long enough that no test sees the quiet time end by itself.
constexpr int neverQuiet = 600000;

std::unique_ptr<juce::XmlElement> document (int number)
{
    auto element = std::make_unique<juce::XmlElement> ("Doc");
    element->setAttribute ("n", number);
    return element;
}

// Returns -1 when the file is missing, does not parse, or has no n attribute, so a poll can simply
// wait for the expected number.
int numberIn (const juce::File& file)
{
    const auto element = juce::parseXML (file);
    return element != nullptr ? element->getIntAttribute ("n", -1) : -1;
}

class DeferredXmlFileWriteTest : public testing::Test
{
protected:
    const TemporaryDataFolder dataFolder;
    const juce::File target = dataFolder.getFolder().getChildFile ("doc.xml");
};

TEST_F (DeferredXmlFileWriteTest, OnlyTheLastOfABurstIsWrittenAndOneStillWaitingIsWrittenAtTheEnd)
{
    {
        // With neverQuiet only the destructor can write. The braces end the writer's life before
        // the file is checked.
        qf::DeferredXmlFileWrite write (neverQuiet);

        for (int number = 1; number <= 50; ++number)
            write.request (document (number), target);

        EXPECT_FALSE (target.exists()) << "nothing before the quiet time";
    }

    EXPECT_EQ (numberIn (target), 50);
}

TEST_F (DeferredXmlFileWriteTest, WritesOnItsOwnOnceTheRequestsStop)
{
    qf::DeferredXmlFileWrite write (20);
    write.request (document (7), target);

    // Polls every 10 ms and gives up after 10 seconds.
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         numberIn (target) != 7 && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for (10ms);

    EXPECT_EQ (numberIn (target), 7);
}

TEST_F (DeferredXmlFileWriteTest, AWriteNowReplacesTheWaitingDocument)
{
    {
        qf::DeferredXmlFileWrite write (neverQuiet);
        write.request (document (1), target);
        EXPECT_TRUE (write.writeNow (*document (2), target));
        EXPECT_EQ (numberIn (target), 2);
    }

    EXPECT_EQ (numberIn (target), 2) << "the older waiting document never lands";
}

TEST_F (DeferredXmlFileWriteTest, ManyInstancesOnManyThreadsEachLeaveTheirLastDocument)
{
    std::vector<std::thread> threads;

    for (int instance = 0; instance < 8; ++instance)
        threads.emplace_back (
            [this, instance]
            {
                // A quiet time of 1 lets writes happen during the burst itself, so only the
                // content left at the end is checked.
                qf::DeferredXmlFileWrite write (1);
                const auto file = target.getSiblingFile ("doc" + juce::String (instance) + ".xml");

                for (int number = 0; number < 200; ++number)
                    write.request (document (number), file);
            });

    for (auto& thread : threads)
        thread.join();

    for (int instance = 0; instance < 8; ++instance)
        EXPECT_EQ (numberIn (target.getSiblingFile ("doc" + juce::String (instance) + ".xml")), 199);
}
} // namespace
