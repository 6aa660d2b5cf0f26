#include "tests/fuzz/ParserTargets.h"
#include "tests/support/TemporaryDataFolder.h"

#include <cstdlib>
#include <iostream>

// A libFuzzer target over one parser, which VEXMOOR_FUZZ_KIND names. The plug-in works in a
// temporary data folder for the whole run.
namespace
{
struct FuzzSession
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const TemporaryDataFolder dataFolder;
    ParserTargets targets;
};

FuzzSession& getSession()
{
    static FuzzSession session;
    return session;
}

void failOn (const std::string& fault)
{
    if (fault.empty())
        return;

    std::cerr << fault << '\n';
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& targets = getSession().targets;
    failOn (targets.feed (ParserTargets::Kind::VEXMOOR_FUZZ_KIND, data, size));
    failOn (targets.checkStillUsable());
    failOn (targets.checkNothingWrittenOutside());
    return 0;
}
