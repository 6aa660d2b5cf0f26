/*
 * Checks the parameters the processor shows a host: fifteen in table order, with ids, ranges,
 * defaults, labels, skews and one-decimal value texts. The tests call parameterChanged, the
 * processor's listener, directly, and check how each id reaches the processor's stored values.
 * Percentages are stored as fractions, decibels as given, and switches as on only above one half.
 * Depth and Time set the ducker threshold and the attack and release coefficients only after
 * prepareToPlay.
 */
#include "engine/processor/VexmoorAudioProcessor.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ExpectedParameter
{
    const char* id;
    const char* name;
    float start, end, defaultValue;
    const char* label;
};

const ExpectedParameter expectedFloats[] = {
    { "Depth", "Depth", 0, 100, 50, "%" },
    { "Time", "Time", 0, 100, 50, "%" },
    { "Down Amount", "Down", 0, 100, 50, "%" },
    { "Up Amount", "Up", 0, 100, 50, "%" },
    { "Low Level", "Low", -12, 12, 0, "dB" },
    { "Mid Level", "Mid", -12, 12, 0, "dB" },
    { "High Level", "High", -12, 12, 0, "dB" },
    { "Input Gain", "Input", -60, 12, 0, "dB" },
    { "Output Gain", "Output", -60, 12, 0, "dB" },
    { "Low Threshold", "Low Threshold", -60, 0, -30, "dB" },
    { "Mid Threshold", "Mid Threshold", -60, 0, -30, "dB" },
    { "High Threshold", "High Threshold", -60, 0, -30, "dB" },
};

class ProcessorParameters : public testing::Test
{
protected:
    TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;

    // Looks a parameter up by id and dereferences it without a null check, so each id used must
    // exist.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor.parameters.getParameter (id); }
};

TEST_F (ProcessorParameters, HostSeesTheFifteenParametersInTableOrder)
{
    const auto& all = processor.getParameters();
    ASSERT_EQ (all.size(), numParameters);

    for (int row = 0; row < numParameters; ++row)
    {
        const auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (all[row]);
        ASSERT_NE (withId, nullptr);
        EXPECT_EQ (withId->getParameterID(), juce::String (parameterIdTable[static_cast<size_t> (row)].id));
        // Every parameter carries version hint 100.
        EXPECT_EQ (withId->getVersionHint(), 100);
    }
}

TEST_F (ProcessorParameters, FloatParametersHaveTheirRangesDefaultsAndLabels)
{
    for (const auto& expected : expectedFloats)
    {
        SCOPED_TRACE (expected.id);
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (&parameter (expected.id));
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getName (100), juce::String (expected.name));
        EXPECT_EQ (p->range.start, expected.start);
        EXPECT_EQ (p->range.end, expected.end);
        // A 0.1 step matches the one-decimal value texts.
        EXPECT_EQ (p->range.interval, 0.1f);
        EXPECT_FALSE (p->range.symmetricSkew);
        // getDefaultValue on the base class gives the normalised default, which is turned back
        // into a plain value for comparison.
        EXPECT_EQ (p->convertFrom0to1 (static_cast<juce::AudioProcessorParameter*> (p)->getDefaultValue()),
                   expected.defaultValue);
        EXPECT_EQ (p->getLabel(), juce::String (expected.label));
        EXPECT_TRUE (p->isAutomatable());
    }
}

TEST_F (ProcessorParameters, GainsPutZeroDecibelsAtTheMiddleOfTheTravel)
{
    for (const auto* id : { "Input Gain", "Output Gain" })
    {
        const auto& range = parameter (id).getNormalisableRange();
        // The range is raised to the power skew, so 0 dB at 60/72 = 5/6 of the range maps to
        // (5/6)^3.80178 ≈ 0.5.
        EXPECT_NEAR (range.skew, 3.80178f, 1.0e-5f);
        EXPECT_NEAR (range.convertTo0to1 (-60.0f), 0.0f, 1.0e-6f);
        EXPECT_NEAR (range.convertTo0to1 (0.0f), 0.5f, 1.0e-6f);
        EXPECT_NEAR (range.convertTo0to1 (12.0f), 1.0f, 1.0e-6f);
    }

    EXPECT_EQ (parameter ("Depth").getNormalisableRange().skew, 1.0f);
}

TEST_F (ProcessorParameters, BoolParametersDefaultOffAndListenIsNotAutomatable)
{
    for (const auto* id : { "Sidechain Ext", "Sidechain Listen", "Bypass" })
    {
        SCOPED_TRACE (id);
        auto* p = dynamic_cast<juce::AudioParameterBool*> (&parameter (id));
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getName (100), juce::String (id));
        EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (p)->getDefaultValue(), 0.0f);
        EXPECT_EQ (p->isAutomatable(), juce::String (id) != "Sidechain Listen");
    }

    // Bypass is an ordinary parameter and is not handed to the host as the processor's bypass
    // parameter.
    EXPECT_EQ (processor.getBypassParameter(), nullptr);
}

TEST_F (ProcessorParameters, ValueTextsUseOneDecimalPlace)
{
    EXPECT_EQ (parameter ("Depth").getText (parameter ("Depth").convertTo0to1 (81.1f), 100), "81.1");
    EXPECT_EQ (parameter ("Input Gain").getText (0.5f, 100), "0.0");
}

TEST_F (ProcessorParameters, PercentagesBecomeFractionsAndGainsKeepTheirDecibels)
{
    processor.parameterChanged ("Down Amount", 25.0f);
    processor.parameterChanged ("Input Gain", -6.5f);
    processor.parameterChanged ("Low Level", 3.0f);

    // 25 percent is stored as the fraction 0.25.
    EXPECT_EQ (processor.parameterValues[slotDownAmount].load(), 25.0f / 100.0f);
    EXPECT_EQ (processor.parameterValues[slotInputGain].load(), -6.5f);
    EXPECT_EQ (processor.parameterValues[slotLowLevel].load(), 3.0f);
}

TEST_F (ProcessorParameters, IdsAreComparedWithTheirLetterCase)
{
    processor.parameterChanged ("depth", 0.0f);
    processor.parameterChanged ("BYPASS", 1.0f);

    // Ids that differ only in letter case are ignored: Depth keeps its default fraction of 0.5 and
    // bypass stays at 0.
    EXPECT_EQ (processor.parameterValues[slotDepth].load(), 0.5f);
    EXPECT_EQ (processor.bypassValue.load(), 0.0f);
}

TEST_F (ProcessorParameters, SwitchesAreOnOnlyStrictlyAboveOneHalf)
{
    struct Case
    {
        const char* id;
        float value;
        bool on;
    };
    const Case cases[] = {
        { "Bypass", 0.5f, false },       { "Bypass", 0.5001f, true },         { "Sidechain Ext", 0.5f, false },
        { "Sidechain Ext", 1.0f, true }, { "Sidechain Listen", 0.5f, false }, { "Sidechain Listen", 0.75f, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " " + juce::String (c.value));
        processor.parameterChanged (c.id, c.value);
        // Bypass is stored as a float that reads 1 when on; the two sidechain switches are stored
        // as booleans.
        const auto on = juce::String (c.id) == "Bypass"          ? processor.bypassValue.load() == 1.0f
                        : juce::String (c.id) == "Sidechain Ext" ? processor.sidechainExternal.load()
                                                                 : processor.sidechainListen.load();
        EXPECT_EQ (on, c.on);
    }
}

TEST_F (ProcessorParameters, DepthBeforePrepareLeavesTheDuckerAlone)
{
    processor.parameterChanged ("Depth", 100.0f);

    EXPECT_EQ (processor.parameterValues[slotDepth].load(), 1.0f);
    // Before prepare the ducker values stay at their starting values, whatever Depth is set to.
    EXPECT_EQ (processor.duckerThresholdDb.load(), -36.0f);
    EXPECT_EQ (processor.duckerAttack.load(), 0.0f);
    EXPECT_EQ (processor.duckerRelease.load(), 0.0f);
}

TEST_F (ProcessorParameters, DepthAndTimeSetTheDuckerOncePrepared)
{
    constexpr double sampleRate = 48000.0;
    processor.setRateAndBufferSizeDetails (sampleRate, 512);
    processor.prepareToPlay (sampleRate, 512);

    processor.parameterChanged ("Depth", 100.0f);
    processor.parameterChanged ("Time", 0.0f);

    const auto sr = static_cast<float> (sampleRate);
    // Depth 100 gives −48 dB here and Depth 0 gives −12 dB below.
    EXPECT_EQ (processor.duckerThresholdDb.load(), -48.0f);
    // Time 0 gives a 1 ms attack and a 20 ms release. At 48 kHz that is 48 and 960 samples, so the
    // coefficients are about 1 − e^(−2.2/48) ≈ 0.0448 and 0.00229.
    EXPECT_EQ (processor.duckerAttack.load(), 1.0f - std::exp (-2.2f / (1.0f * sr * 0.001f)));
    EXPECT_EQ (processor.duckerRelease.load(), 1.0f - std::exp (-2.2f / (20.0f * sr * 0.001f)));

    processor.parameterChanged ("Depth", 0.0f);
    EXPECT_EQ (processor.duckerThresholdDb.load(), -12.0f);
}

TEST_F (ProcessorParameters, HostChangesReachTheListener)
{
    auto& depth = parameter ("Depth");
    // Setting the normalised value through the host path must reach the listener as 0.2; NEAR
    // allows for rounding in the normalised round trip.
    depth.setValueNotifyingHost (depth.convertTo0to1 (20.0f));

    EXPECT_NEAR (processor.parameterValues[slotDepth].load(), 0.2f, 1.0e-6f);
}
} // namespace
