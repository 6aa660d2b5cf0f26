#include "tests/fuzz/ByteMutator.h"
#include "tests/fuzz/ParserTargets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

namespace
{
using Kind = ParserTargets::Kind;

struct Budget
{
    Kind kind;
    int cases;
};

// Kinds that construct a processor per case get fewer cases; all of them together stay
// within a few seconds.
constexpr Budget budgets[] = {
    { Kind::hostStateBlock, 3000 }, { Kind::stateText, 3000 },         { Kind::presetFile, 1000 },
    { Kind::defaultPreset, 300 },   { Kind::favoritesFile, 2000 },     { Kind::settingsFile, 300 },
    { Kind::clipboardText, 3000 },  { Kind::clapParameterText, 5000 }, { Kind::presetArchive, 2000 },
};

class ParserMutation : public testing::TestWithParam<Budget>
{
protected:
    // Feeds the seed and mutations of it; returns the slowest case.
    static std::chrono::duration<double, std::milli> feedMutations (ParserTargets& targets, Kind kind,
                                                                    const std::vector<uint8_t>& seed, int cases)
    {
        ByteMutator mutator (static_cast<uint32_t> (kind) + 1);
        auto previous = seed;
        std::chrono::duration<double, std::milli> slowest {};

        for (int index = -1; index < cases; ++index)
        {
            // Half the cases build on the previous one, to get past the first checks.
            auto input = index < 0 ? seed : mutator.mutate (index % 2 == 0 ? seed : previous);

            const auto start = std::chrono::steady_clock::now();
            const auto fault = targets.feed (kind, input.data(), input.size());
            slowest = std::max (slowest, std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start));

            EXPECT_EQ (fault, "") << "case " << index;
            EXPECT_EQ (targets.checkStillUsable(), "") << "case " << index;

            if (testing::Test::HasFailure())
                break;

            previous = std::move (input);
        }

        return slowest;
    }
};

TEST_P (ParserMutation, KeepsThePluginWorkingAndInsideItsFolder)
{
    const auto [kind, cases] = GetParam();
    ParserTargets targets;
    const auto seed = targets.makeSeed (kind);
    ASSERT_FALSE (seed.empty());

    const auto slowest = feedMutations (targets, kind, seed, cases);

    EXPECT_EQ (targets.checkNothingWrittenOutside(), "");
    std::cout << ParserTargets::getName (kind) << ": " << cases << " cases, slowest " << slowest.count() << " ms\n";
}

// The libFuzzer targets start from the seed corpus, hostile seeds included: each seed and a
// tenth of the budget of mutations of it.
TEST_P (ParserMutation, CorpusSeedsKeepThePluginWorkingAndInsideItsFolder)
{
    const auto [kind, cases] = GetParam();
    ParserTargets targets;
    const auto seeds = juce::File (VEXMOOR_FUZZ_CORPUS)
                           .getChildFile (ParserTargets::getName (kind))
                           .findChildFiles (juce::File::findFiles, false);
    ASSERT_FALSE (seeds.isEmpty());

    for (const auto& file : seeds)
    {
        SCOPED_TRACE (file.getFileName());
        juce::MemoryBlock bytes;
        ASSERT_TRUE (file.loadFileAsData (bytes));
        const auto* data = static_cast<const uint8_t*> (bytes.getData());
        feedMutations (targets, kind, std::vector<uint8_t> (data, data + bytes.getSize()), cases / 10);
    }

    EXPECT_EQ (targets.checkNothingWrittenOutside(), "");
}

INSTANTIATE_TEST_SUITE_P (EveryParser, ParserMutation, testing::ValuesIn (budgets),
                          [] (const testing::TestParamInfo<Budget>& parameter)
                          { return std::string (ParserTargets::getName (parameter.param.kind)); });
} // namespace
