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
};

TEST_P (ParserMutation, KeepsThePluginWorkingAndInsideItsFolder)
{
    const auto [kind, cases] = GetParam();
    ParserTargets targets;
    const auto seed = targets.makeSeed (kind);
    ASSERT_FALSE (seed.empty());
    ASSERT_EQ (targets.feed (kind, seed.data(), seed.size()), "");

    ByteMutator mutator (static_cast<uint32_t> (kind) + 1);
    auto previous = seed;
    std::chrono::duration<double, std::milli> slowest {};

    for (int index = 0; index < cases; ++index)
    {
        // Half the cases build on the previous one, to get past the first checks.
        auto input = mutator.mutate (index % 2 == 0 ? seed : previous);

        const auto start = std::chrono::steady_clock::now();
        const auto fault = targets.feed (kind, input.data(), input.size());
        slowest = std::max (slowest, std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start));

        ASSERT_EQ (fault, "") << "case " << index;
        ASSERT_EQ (targets.checkStillUsable(), "") << "case " << index;
        previous = std::move (input);
    }

    EXPECT_EQ (targets.checkNothingWrittenOutside(), "");
    std::cout << ParserTargets::getName (kind) << ": " << cases << " cases, slowest " << slowest.count() << " ms\n";
}

INSTANTIATE_TEST_SUITE_P (EveryParser, ParserMutation, testing::ValuesIn (budgets),
                          [] (const testing::TestParamInfo<Budget>& parameter)
                          { return std::string (ParserTargets::getName (parameter.param.kind)); });
} // namespace
