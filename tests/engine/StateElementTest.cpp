/*
 * Drives VexmoorAudioProcessor's state in two forms and checks what survives a round trip. One
 * form is the binary block a host stores through getStateInformation and setStateInformation; the
 * other is the XML element through getStateAsXml and setStateFromXml. The fixture holds one
 * processor over a temporary data folder, with helpers that move every parameter, the preset name
 * and the editor size away from their defaults, so a restore that changed something can be told
 * from one that did nothing. The tests feed damaged blocks, foreign tags, partial or duplicated
 * attributes and malformed, huge, tiny or non-finite number texts. They compare whole states
 * through stateSnapshot before and after.
 */
#include "tests/engine/StateTestSupport.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using namespace StateTestSupport;

// A value inside each parameter's range that differs from its default and from the
// default preset's.
const std::pair<const char*, float> changedValues[] = {
    { "Depth", 12.3f },         { "Time", 87.6f },
    { "Down Amount", 5.4f },    { "Up Amount", 99.9f },
    { "Low Level", -11.5f },    { "Mid Level", 7.2f },
    { "High Level", 3.3f },     { "Input Gain", -42.1f },
    { "Output Gain", 9.8f },    { "Low Threshold", -55.5f },
    { "Mid Threshold", -1.2f }, { "High Threshold", -17.9f },
    { "Sidechain Ext", 1.0f },  { "Sidechain Listen", 1.0f },
    { "Bypass", 1.0f },
};

class StateElement : public testing::Test
{
protected:
    // Declared before the processor, so the data folder is in place when the processor is built.
    TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;

    void setValue (const char* id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        // The host call takes a normalised value, so the value in real units is mapped into 0..1
        // first.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    void changeEverything()
    {
        for (const auto& [id, value] : changedValues)
            setValue (id, value);

        processor.setCurrentPresetName ("Changed");
        // The sizes are set directly; only the host block carries them, not getStateAsXml.
        processor.uiWidth = 1234;
        processor.uiHeight = 411;
    }

    juce::MemoryBlock hostState()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void restore (const juce::MemoryBlock& block)
    {
        processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
    }

    static juce::MemoryBlock blockAround (const juce::XmlElement& element)
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (element, block);
        return block;
    }

    // The state block layout around any text, as a host would hand it back.
    static juce::MemoryBlock blockAroundText (const juce::String& text)
    {
        juce::MemoryOutputStream out;
        // Same leading value a real host block starts with, followed by the text's byte count, the
        // text and one zero byte: 8 + n + 1 bytes in all.
        out.writeInt (0x21324356);
        out.writeInt (static_cast<int> (text.getNumBytesAsUTF8()));
        out << text;
        out.writeByte (0);
        return out.getMemoryBlock();
    }

    void applyText (const juce::String& text)
    {
        const auto element = juce::parseXML (text);
        // A failed parse ends only this helper; the caller's checks then run against an unchanged
        // processor.
        ASSERT_NE (element, nullptr);
        processor.setStateFromXml (*element, {});
    }
};

TEST_F (StateElement, HostStateRoundTripsEveryParameterTheNameAndTheSize)
{
    changeEverything();
    const auto saved = hostState();
    const auto savedState = stateSnapshot (processor);

    // A second data folder for the second processor, set up before it just as in the fixture.
    TemporaryDataFolder otherFolder;
    VexmoorAudioProcessor restored;
    restored.setStateInformation (saved.getData(), static_cast<int> (saved.getSize()));

    for (const auto& [id, value] : changedValues)
        EXPECT_NEAR (valueOf (restored, id), value, 1.0e-4f) << id;

    EXPECT_EQ (restored.getCurrentPresetName(), "Changed");
    EXPECT_EQ (restored.uiWidth.load(), 1234);
    EXPECT_EQ (restored.uiHeight.load(), 411);
    // Beyond the listed values, the whole state element must match, so nothing else is lost on the
    // way.
    EXPECT_EQ (stateSnapshot (restored), savedState);
}

TEST_F (StateElement, HostStateBlockHasTheStateElementWithSizes)
{
    changeEverything();
    const auto block = hostState();

    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (block.getData()), 0x21324356u);
    // The length field counts the text only: the block minus the 8 header bytes and the 1 trailing
    // zero.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (block.getData(), 4)), block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);

    const auto element = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getTagName(), "VexmoorSettings");

    const juce::StringArray expectedAttributes { "PresetName", "Version", "uiWidth", "uiHeight" };
    // Exactly these four attributes, in this order; an extra one fails the count.
    ASSERT_EQ (element->getNumAttributes(), expectedAttributes.size());

    for (int i = 0; i < expectedAttributes.size(); ++i)
        EXPECT_EQ (element->getAttributeName (i), expectedAttributes[i]);

    EXPECT_EQ (element->getStringAttribute ("Version"), "65536");
    EXPECT_EQ (element->getStringAttribute ("uiWidth"), "1234");
    // The sizes are attributes, so Parameters is the only child.
    EXPECT_EQ (element->getNumChildElements(), 1);
    EXPECT_NE (element->getChildByName ("Parameters"), nullptr);
}

TEST_F (StateElement, BadBlocksChangeNothing)
{
    changeEverything();
    const auto good = hostState();
    const auto before = stateSnapshot (processor);

    const auto withLength = [&good] (juce::uint32 length)
    {
        auto block = good;
        // Overwrites the second 32-bit word, the length field, keeping it little-endian on any
        // host.
        static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian (length);
        return block;
    };

    auto wrongMagic = good;
    static_cast<char*> (wrongMagic.getData())[0] = 'X';

    // Each block is damaged in one way: too short, a wrong first byte, a length of zero or with
    // the top bit set, text cut off after 22 bytes, or a document whose entities expand to a
    // billion copies.
    const struct
    {
        const char* what;
        juce::MemoryBlock block;
    } cases[] = {
        { "empty", juce::MemoryBlock() },
        { "header only", juce::MemoryBlock (good.getData(), 8) },
        { "wrong magic", wrongMagic },
        { "length 0", withLength (0) },
        { "length with bit 31", withLength (0x80000010u) },
        { "text that does not parse", juce::MemoryBlock (good.getData(), 30) },
        { "entity expansion", blockAroundText (entityExpansionDocument()) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        restore (c.block);
        // Every case must leave the state, name and size exactly as changeEverything set them.
        EXPECT_EQ (stateSnapshot (processor), before);
        EXPECT_EQ (processor.getCurrentPresetName(), "Changed");
        EXPECT_EQ (processor.uiWidth.load(), 1234);
        EXPECT_EQ (processor.uiHeight.load(), 411);
    }
}

TEST_F (StateElement, LengthBeyondTheBlockUsesTheBytesPresent)
{
    changeEverything();
    auto block = hostState();
    static_cast<juce::uint32*> (block.getData())[1] = juce::ByteOrder::swapIfBigEndian (0x7fffffffu);

    TemporaryDataFolder otherFolder;
    VexmoorAudioProcessor restored;
    // Even with the inflated length, the restore must take the name, a parameter and the width
    // from the text present.
    restored.setStateInformation (block.getData(), static_cast<int> (block.getSize()));

    EXPECT_EQ (restored.getCurrentPresetName(), "Changed");
    EXPECT_NEAR (valueOf (restored, "Depth"), 12.3f, 1.0e-4f);
    EXPECT_EQ (restored.uiWidth.load(), 1234);
}

TEST_F (StateElement, TagAndParametersChildMatchIgnoringCase)
{
    // Both the root tag and the Parameters child are spelled in other letter cases and still load.
    applyText (stateText ("vexmoorSETTINGS", "Lower", parametersXml ({ { "Depth", "20.0" } }, "parameters")));

    EXPECT_EQ (processor.getCurrentPresetName(), "Lower");
    EXPECT_NEAR (valueOf (processor, "Depth"), 20.0f, 1.0e-4f);

    // The tree keeps its own type.
    juce::XmlElement state ("Any");
    processor.getStateAsXml (state, {});
    // Saving writes the child as Parameters, whatever case it was read in.
    EXPECT_NE (state.getChildByName ("Parameters"), nullptr);
}

TEST_F (StateElement, OtherRootTagIsIgnored)
{
    changeEverything();
    const auto before = stateSnapshot (processor);

    applyText (stateText ("OtherSettings", "Other", parametersXml ({ { "Depth", "20.0" } })));

    // Nothing changes, not even the preset name held in the foreign element.
    EXPECT_EQ (stateSnapshot (processor), before);
}

TEST_F (StateElement, PartialParametersGiveDefaultsForTheRest)
{
    changeEverything();
    applyText (stateText ("VexmoorSettings", "Partial", parametersXml ({ { "Time", "10.0" }, { "Bypass", "1" } })));

    EXPECT_EQ (processor.getCurrentPresetName(), "Partial");
    EXPECT_NEAR (valueOf (processor, "Time"), 10.0f, 1.0e-4f);
    EXPECT_EQ (valueOf (processor, "Bypass"), 1.0f);

    for (const auto& [id, value] : changedValues)
    {
        const juce::String name (id);

        if (name == "Time" || name == "Bypass")
            continue;

        auto* parameter = processor.parameters.getParameter (id);
        // Every other parameter returns to its own default, mapped from the normalised default
        // into real units, not to the value changeEverything gave it.
        EXPECT_NEAR (valueOf (processor, id), parameter->convertFrom0to1 (parameter->getDefaultValue()), 1.0e-4f) << id;
    }
}

TEST_F (StateElement, NoParametersChildKeepsParametersButTakesTheName)
{
    changeEverything();
    const auto before = stateSnapshot (processor);

    applyText ("<VexmoorSettings PresetName=\"Only A Name\" Version=\"65536\"/>");

    EXPECT_EQ (processor.getCurrentPresetName(), "Only A Name");
    // Only the name differs from the earlier snapshot; all parameters are kept.
    EXPECT_EQ (stateSnapshot (processor), before.replace ("Changed", "Only A Name"));
}

TEST_F (StateElement, MissingPresetNameEmptiesTheName)
{
    // With no PresetName attribute the name becomes empty rather than keeping the previous one.
    applyText ("<VexmoorSettings Version=\"92\"/>");
    EXPECT_EQ (processor.getCurrentPresetName(), "");
}

TEST_F (StateElement, HostStateWithoutSizesSetsBothToZero)
{
    changeEverything();

    for (const auto* tag : { "VexmoorSettings", "SomethingElse" })
    {
        SCOPED_TRACE (tag);
        processor.uiWidth = 777;
        processor.uiHeight = 259;

        juce::XmlElement element (tag);
        element.setAttribute ("PresetName", "From Elsewhere");
        // Neither element carries uiWidth or uiHeight, so both restores zero the size, even the
        // one whose tag is not the processor's.
        restore (blockAround (element));

        EXPECT_EQ (processor.uiWidth.load(), 0);
        EXPECT_EQ (processor.uiHeight.load(), 0);
    }

    // The other tag left the name of the first restore.
    EXPECT_EQ (processor.getCurrentPresetName(), "From Elsewhere");
}

TEST_F (StateElement, GetStateAsXmlOverwritesAnElementWithAnotherTag)
{
    juce::XmlElement element ("Foreign");
    element.setAttribute ("stale", "1");
    element.createNewChildElement ("Leftover");

    processor.getStateAsXml (element, {});

    EXPECT_EQ (element.getTagName(), "VexmoorSettings");
    // getStateAsXml writes only PresetName and Version; the size attributes belong to the host
    // block alone.
    ASSERT_EQ (element.getNumAttributes(), 2);
    EXPECT_EQ (element.getAttributeName (0), "PresetName");
    EXPECT_EQ (element.getAttributeName (1), "Version");
    EXPECT_EQ (element.getStringAttribute ("Version"), "65536");
    ASSERT_EQ (element.getNumChildElements(), 1);

    const auto* parameters = element.getChildByName ("Parameters");
    ASSERT_NE (parameters, nullptr);
    // One PARAM entry for each parameter.
    EXPECT_EQ (parameters->getNumChildElements(), numParameters);
}

// Values from files and hosts never reach the audio as non-finite or out-of-range numbers;
// digit strings of any length are read without overflow.
TEST_F (StateElement, NonFiniteAndOutOfRangeValuesAreMadeSafe)
{
    struct Case
    {
        juce::String text;
        const char* id;
        float expected;
    };
    // 5000 nines, far beyond the range of a double.
    const auto manyDigits = juce::String::repeatedString ("9", 5000);
    // Texts too large for a double, nan and inf give one fixed value per parameter (Depth 50, Time
    // 50, Output Gain 0), while finite 1e30 and -1e30 give an end of the range (Low Level 12,
    // Input Gain and High Threshold -60, Bypass 1). "  +0.5e1xyz" reads as 5: the spaces and sign
    // are taken, and reading stops at the letters.
    const Case cases[] = {
        { manyDigits, "Depth", 50.0f },
        { "-" + manyDigits + ".5", "Output Gain", 0.0f },
        { "0." + juce::String::repeatedString ("0", 5000) + "7", "Low Level", 0.0f },
        { "  +0.5e1xyz", "Low Level", 5.0f },
        { "nan", "Depth", 50.0f },
        { "inf", "Time", 50.0f },
        { "-inf", "Output Gain", 0.0f },
        { "1e30", "Low Level", 12.0f },
        { "-1e30", "Input Gain", -60.0f },
        { "1e30", "Bypass", 1.0f },
        { "-1e30", "High Threshold", -60.0f },
    };

    changeEverything();

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + c.text.substring (0, 20));
        applyText (stateText ("VexmoorSettings", "Unsafe", parametersXml ({ { c.id, c.text.toRawUTF8() } })));

        EXPECT_EQ (valueOf (processor, c.id), c.expected);

        juce::XmlElement state ("State");
        processor.getStateAsXml (state, {});
        // The saved state must hold the same number the parameter holds, not the text that was
        // loaded.
        const auto* stored = state.getChildByName ("Parameters")->getChildByAttribute ("id", c.id);
        ASSERT_NE (stored, nullptr);
        EXPECT_EQ (static_cast<float> (stored->getDoubleAttribute ("value")), c.expected);

        // Checks every raw value the processor keeps, not only the one just set.
        for (const auto& value : processor.parameterValues)
            EXPECT_TRUE (std::isfinite (value.load()));
    }
}
// A number too small for a double, negative zero, a subnormal or a value between steps
// loads as the value the parameter then holds, and the state keeps and saves back exactly
// that value: on its step, a switch 0 or 1, never -0. A number too large is no number and
// loads the default, as a non-finite one does.
TEST_F (StateElement, OddNumbersLoadAndSaveBackAsTheValueTheParameterHolds)
{
    struct Case
    {
        const char* id;
        juce::String text;
        float step;
    };
    // Texts that are zero, negative zero, subnormal or below double range; each must end up as 0.
    const juce::String zeroTexts[] = {
        "1e-400",    "0." + juce::String::repeatedString ("0", 16000) + "1",
        "-1e-400",   "-0",
        "-0.0",      "4.9e-324",
        "-4.9e-324", "1e-300",
        "0x1p-1074",
    };
    std::vector<Case> cases;

    // Four parameters of different kinds, each given all nine texts: 36 cases.
    for (const auto* id : { "Depth", "Bypass", "Low Level", "Input Gain" })
        for (const auto& text : zeroTexts)
            cases.push_back ({ id, text, 0.0f });

    // Values between steps land on the nearest step: 3.24 on Low Level's grid holds 3.2, -0.04
    // rounds to 0 rather than -0, and Bypass rounds 0.7 up and 0.3 down.
    cases.insert (cases.end(), {
                                   { "Low Level", "3.24", 3.2f },
                                   { "Low Level", "-0.04", 0.0f },
                                   { "Input Gain", "-42.14", -42.1f },
                                   { "Bypass", "0.7", 1.0f },
                                   { "Bypass", "0.3", 0.0f },
                                   { "Depth", "1e400", 50.0f },
                                   { "Depth", "-1e400", 50.0f },
                                   { "Bypass", "1e400", 0.0f },
                                   { "Low Level", "-1e400", 0.0f },
                               });

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " = " + c.text.substring (0, 20));
        // Each case starts from the changed state, so a load that did nothing would show.
        changeEverything();
        const auto loaded =
            juce::parseXML (stateText ("VexmoorSettings", "Odd", parametersXml ({ { c.id, c.text.toRawUTF8() } })));
        restore (blockAround (*loaded));

        const auto held = heldOnStep (processor, c.id, c.step);
        EXPECT_EQ (valueOf (processor, c.id), held);
        // The saved text must be what the framework writes for the held value, so a -0 or an
        // off-grid number saved in its place fails.
        EXPECT_EQ (savedValueText (processor, c.id), textOfHeldValue (held));

        // What was saved loads as itself and saves the same again.
        const auto saved = hostState();
        restore (saved);
        EXPECT_EQ (valueOf (processor, c.id), held);
        // A second save equal byte for byte to the first shows the load and save cycle settles at
        // once.
        EXPECT_EQ (hostState(), saved);
    }
}

// Across each parameter's whole travel, on its steps and between them, the saved state
// holds exactly the value the parameter holds after the load.
TEST_F (StateElement, EveryLoadedValueSavesBackAsTheParameterHoldsIt)
{
    constexpr int loads = 400;

    for (int load = 0; load < loads; ++load)
    {
        juce::String parameters = "<Parameters>";

        for (const auto* parameter : processor.getParameters())
        {
            const auto* ranged = dynamic_cast<const juce::RangedAudioParameter*> (parameter);
            const auto& range = ranged->getNormalisableRange();
            // Each parameter on its own path through its travel, ends included.
            const auto fraction = std::fmod (load * 0.61803398875 + parameter->getParameterIndex() * 0.1, 1.0) * 1.02 - 0.01;
            parameters << "<PARAM id=\"" << ranged->getParameterID() << "\" value=\""
                       << juce::String (range.start + (range.end - range.start) * fraction, 17) << "\"/>";
        }

        applyText (stateText ("VexmoorSettings", "Travel", parameters + "</Parameters>"));

        for (const auto* parameter : processor.getParameters())
        {
            const auto id = dynamic_cast<const juce::RangedAudioParameter*> (parameter)->getParameterID();
            // ASSERT stops at the first mismatch, so one bad load does not repeat across all 400.
            ASSERT_EQ (savedValueText (processor, id), textOfHeldValue (valueOf (processor, id))) << id << ", load " << load;
        }
    }
}

TEST_F (StateElement, AnAttributeWrittenTwiceCountsOnceAndSavesAsItLoads)
{
    applyText (stateText ("VexmoorSettings", "Twice",
                          "<Parameters><PARAM id=\"High Threshold\" value=\"-31.5\" value=\"4.1\"/></Parameters>"));

    // The first value attribute is the one that counts.
    EXPECT_EQ (valueOf (processor, "High Threshold"), -31.5f);

    const auto saved = hostState();
    restore (saved);
    // Saved, restored and saved again, the block is unchanged.
    EXPECT_EQ (hostState(), saved);
    EXPECT_EQ (valueOf (processor, "High Threshold"), -31.5f);
}
} // namespace
