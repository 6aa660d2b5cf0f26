/*
 * Checks how ClapTestPlugin's saveState and loadState behave on the plug-in. makeStateBlock builds
 * blocks in the layout the tests expect: a four-byte magic, a four-byte little-endian declared
 * length, the text and a closing zero; firstBytes truncates blocks. The ClapState fixture creates
 * an instance in SetUp, and randomiseParameters sets values through a flush so saved states differ
 * from defaults. Tests compare parameter values and saved bytes, check that refused blocks leave
 * both unchanged, and count the recording host's rescans and flush requests.
 */
#include "tests/clap/LoadedClapTest.h"

#include <cmath>
#include <random>
#include <string>

namespace
{
using Bytes = std::vector<uint8_t>;

// A host state block as the processor writes one: "VC2!", the text length, text, a zero.
Bytes makeStateBlock (const std::string& text, int32_t declaredLength)
{
    Bytes block { 'V', 'C', '2', '!' };

    // Least significant byte first; a negative length is written as its two's complement, e.g. -5
    // gives FB FF FF FF.
    for (int shift = 0; shift < 32; shift += 8)
        block.push_back (static_cast<uint8_t> ((static_cast<uint32_t> (declaredLength) >> shift) & 0xffu));

    block.insert (block.end(), text.begin(), text.end());
    block.push_back (0);
    return block;
}

// The declared length counts the text only, not the closing zero.
Bytes makeStateBlock (const std::string& text) { return makeStateBlock (text, static_cast<int32_t> (text.size())); }

// The first count bytes, or the whole block when it is shorter.
Bytes firstBytes (const Bytes& block, size_t count)
{
    return { block.begin(), block.begin() + static_cast<std::ptrdiff_t> (std::min (count, block.size())) };
}

class ClapState : public LoadedClapTest
{
protected:
    // The fixture asserts here, so every test starts with a created instance.
    void SetUp() override
    {
        LoadedClapTest::SetUp();
        plugin = createPlugin();
        ASSERT_NE (plugin, nullptr);
    }

    // Sets every parameter to a random value within its range through a flush.
    void randomiseParameters (ClapTestPlugin& target, unsigned seed)
    {
        std::mt19937 random (seed);
        ClapInputEvents events;

        for (uint32_t index = 0; index < target.getParameterCount(); ++index)
        {
            const auto info = target.getParameterInfo (index);
            std::uniform_real_distribution<double> anyValue (info.min_value, info.max_value);
            // Addressed by id at offset 0; stepped parameters get whole values.
            events.addParameterValue (
                0, info.id, (info.flags & CLAP_PARAM_IS_STEPPED) != 0 ? std::round (anyValue (random)) : anyValue (random));
        }

        // flush applies the values without a process call.
        target.flush (events);
    }

    std::unique_ptr<ClapTestPlugin> plugin;
};

TEST_F (ClapState, RestoresAFreshInstanceExactly)
{
    randomiseParameters (*plugin, 11);

    // Streams that move a few bytes per call, as some hosts' do.
    const auto saved = plugin->saveState (7);
    ASSERT_TRUE (saved.has_value());
    // A save in small chunks must equal a save in one go.
    EXPECT_EQ (saved, plugin->saveState());

    auto fresh = createPlugin();
    ASSERT_NE (fresh, nullptr);
    // Guards the test: if randomising happened to match a fresh instance's values, loading would
    // prove nothing.
    ASSERT_NE (fresh->getAllParameterValues(), plugin->getAllParameterValues());

    // Loaded with three bytes per read call.
    ASSERT_TRUE (fresh->loadState (*saved, 3));
    EXPECT_EQ (fresh->getAllParameterValues(), plugin->getAllParameterValues());
    // The loaded instance saves the very same bytes.
    EXPECT_EQ (fresh->saveState(), saved);

    // The host is told to read the values again, and no edit is reported.
    EXPECT_EQ (host.getRecordingHost().getValueRescans(), 1);
    EXPECT_EQ (host.getRecordingHost().getFlushRequests(), 0);
}

// A host may send values between the steps that read as the saved ones (a stepped value
// with a fraction, a level less than half its step away): the loaded state still reads back
// exactly as it was saved.
TEST_F (ClapState, LoadedStateReadsBackExactlyOverValuesBetweenSteps)
{
    randomiseParameters (*plugin, 23);
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());
    const auto savedValues = plugin->getAllParameterValues();

    ClapInputEvents events;

    for (uint32_t index = 0; index < plugin->getParameterCount(); ++index)
    {
        const auto info = plugin->getParameterInfo (index);
        const auto value = savedValues[index];
        const auto stepped = (info.flags & CLAP_PARAM_IS_STEPPED) != 0;
        // A stepped value at its top has no fraction within the range.
        const auto offset = stepped ? (value < info.max_value ? 0.434158 : 0.0) : (value < info.max_value ? 0.03 : -0.03);
        events.addParameterValue (0, info.id, value + offset);
    }

    plugin->flush (events);
    // Loading over those values must restore the saved ones exactly, not keep the nearby ones.
    ASSERT_TRUE (plugin->loadState (*saved));
    EXPECT_EQ (plugin->getAllParameterValues(), savedValues);
}

TEST_F (ClapState, LoadsWhileActive)
{
    randomiseParameters (*plugin, 5);
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());

    auto fresh = createPlugin();
    ASSERT_NE (fresh, nullptr);
    // Loaded while activated, though not processing.
    ASSERT_TRUE (fresh->activate (48000.0, 256));
    ASSERT_TRUE (fresh->loadState (*saved));
    EXPECT_EQ (fresh->getAllParameterValues(), plugin->getAllParameterValues());
}

TEST_F (ClapState, RefusesDamagedOrForeignBlocksAndChangesNothing)
{
    randomiseParameters (*plugin, 3);
    const auto before = plugin->saveState();
    ASSERT_TRUE (before.has_value());
    const auto valuesBefore = plugin->getAllParameterValues();

    auto other = createPlugin();
    ASSERT_NE (other, nullptr);
    randomiseParameters (*other, 4);
    const auto valid = other->saveState();
    ASSERT_TRUE (valid.has_value());
    // The block minus the 4 magic bytes, the 4 length bytes and the closing zero.
    const auto textLength = valid->size() - 9;

    std::mt19937 random (99);
    Bytes noise (300);

    // Keeps the low byte of each 32-bit draw; seeded for a repeatable block.
    for (auto& byte : noise)
        byte = static_cast<uint8_t> (random());

    auto wrongMagic = *valid;
    wrongMagic[0] = 'X';

    // Well-formed XML whose root element has another name.
    const std::string foreignRoot = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <OtherSettings PresetName=\"x\" uiWidth=\"1\"/>";
    const std::string withDoctype = "<?xml version=\"1.0\"?><!DOCTYPE VexmoorSettings [<!ENTITY e \"x\">]>"
                                    "<VexmoorSettings PresetName=\"&e;\"/>";

    struct Case
    {
        const char* what;
        Bytes block;
    };
    // Truncations cut at the header, one text byte in, halfway, and one byte before the end of the
    // text; then foreign or inconsistent headers and bad text.
    const Case cases[] {
        { "empty", {} },
        { "header only", firstBytes (*valid, 8) },
        { "first byte of the text", firstBytes (*valid, 9) },
        { "half", firstBytes (*valid, valid->size() / 2) },
        { "text without its last character", firstBytes (*valid, 8 + textLength - 1) },
        { "noise", noise },
        { "other magic", wrongMagic },
        { "zero length", makeStateBlock ("<VexmoorSettings/>", 0) },
        { "negative length", makeStateBlock ("<VexmoorSettings/>", -5) },
        { "length beyond the block", makeStateBlock ("<VexmoorSettings/>", 400) },
        { "not XML", makeStateBlock ("VexmoorSettings PresetName=x") },
        { "foreign root", makeStateBlock (foreignRoot) },
        { "document type", makeStateBlock (withDoctype) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each refusal must leave both the values and the saved bytes as they were.
        EXPECT_FALSE (plugin->loadState (c.block));
        EXPECT_EQ (plugin->getAllParameterValues(), valuesBefore);
        EXPECT_EQ (plugin->saveState(), before);
    }

    // A stream that fails halfway through a valid block must be refused without change.
    EXPECT_FALSE (plugin->loadStateFailingAfter (*valid, valid->size() / 2));
    EXPECT_EQ (plugin->saveState(), before);
    // No refused load asks the host to rescan values.
    EXPECT_EQ (host.getRecordingHost().getValueRescans(), 0);
}

TEST_F (ClapState, TakesABlockWhoseTextIsComplete)
{
    // The root element name is in lower case here and still accepted.
    const auto block = makeStateBlock ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <vexmoorsettings PresetName=\"Loaded\">"
                                       "<Parameters><PARAM id=\"Depth\" value=\"12.5\"/></Parameters></vexmoorsettings>");

    // Even without the closing zero: the whole text is there.
    ASSERT_TRUE (plugin->loadState (firstBytes (block, block.size() - 1)));
    // The one parameter in the text takes its value.
    EXPECT_DOUBLE_EQ (plugin->getParameterValue (plugin->findParameter ("Depth")), 12.5);
}

TEST_F (ClapState, ReportsAFailingStream)
{
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());

    // A stream that fails at once, and one that fails one byte short of the state, must both
    // report failure.
    EXPECT_FALSE (plugin->saveStateFailingAfter (0));
    EXPECT_FALSE (plugin->saveStateFailingAfter (saved->size() - 1));
    // Succeeding at exactly the saved size shows the save writes no more than that.
    EXPECT_TRUE (plugin->saveStateFailingAfter (saved->size()));
}

std::string repeated (const std::string& text, size_t count)
{
    std::string result;
    // Reserves the final size up front.
    result.reserve (text.size() * count);

    for (size_t i = 0; i < count; ++i)
        result += text;

    return result;
}

// The name is inserted as given, without escaping, so bytes and markup in it reach the parser
// unchanged; inner goes after the Depth entry inside Parameters.
std::string stateWithName (const std::string& name, const std::string& inner = {})
{
    return "<VexmoorSettings PresetName=\"" + name + "\" Version=\"65536\"><Parameters><PARAM id=\"Depth\" value=\"12.5\"/>" +
           inner + "</Parameters></VexmoorSettings>";
}

// States found by fuzzing: each is refused whole, and the instance still saves what it had,
// loads that again and processes finite audio.
TEST_F (ClapState, RefusesHostileStatesAndKeepsWorking)
{
    randomiseParameters (*plugin, 8);
    const auto before = plugin->saveState();
    ASSERT_TRUE (before.has_value());

    struct Case
    {
        const char* what;
        std::string text;
    };
    const Case cases[] {
        { "name starts with 0x80", stateWithName ("\x80Preset") },
        { "name starts with 0xC0", stateWithName ("\xc0Preset") },
        { "name starts with 0xE0", stateWithName ("\xe0Preset") },
        { "30000 unclosed elements", stateWithName ("x", repeated ("<a>", 30000)) },
        { "400000 ampersand references", stateWithName (repeated ("&amp;", 400000)) },
        { "1 MiB of ampersand references", stateWithName (repeated ("&amp;", 200000)) },
        { "name of 10 MB as references", stateWithName (repeated ("&#8364;", 1500000)) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Each block declares its real text length, so only the text itself is refused.
        EXPECT_FALSE (plugin->loadState (makeStateBlock (c.text)));
        EXPECT_EQ (plugin->saveState(), before);
    }

    // The earlier save still loads after all the refusals.
    ASSERT_TRUE (plugin->loadState (*before));
    EXPECT_EQ (plugin->saveState(), before);

    // Activated and processing only after the loads, with no sidechain or events in the call.
    ASSERT_TRUE (plugin->activate (48000.0, 256));
    ASSERT_TRUE (plugin->startProcessing());
    StereoBuffer buffer (256);
    buffer.fillWithSine (0, 48000.0, 0.5f, 220.0);
    ClapTestPlugin::ProcessCall call;
    call.frames = 256;
    call.input = &buffer;
    call.output = &buffer;
    EXPECT_EQ (plugin->process (call), CLAP_PROCESS_CONTINUE);

    for (uint32_t i = 0; i < buffer.getNumFrames(); ++i)
        ASSERT_TRUE (std::isfinite (buffer.left[i]) && std::isfinite (buffer.right[i]));
}

// The largest state the plug-in can save (the longest name in the characters that take the
// most room, extreme editor sizes, extra entries that are dropped) loads again whole.
TEST_F (ClapState, LargestStateSavesAndLoadsAgain)
{
    // 4000 repeats of four bytes, 16000 bytes of name.
    const auto name = repeated ("\xf4\x8f\xbf\xbf", 4000);
    // 50 entries with an unknown id, each holding 16000 characters.
    const auto junk = repeated ("<PARAM id=\"Unknown\" value=\"" + std::string (16000, 'j') + "\"/>", 50);
    auto text = stateWithName (name, junk);
    // Adds editor sizes at the lowest 32-bit value before the Version attribute.
    text.insert (text.find (" Version="), " uiWidth=\"-2147483648\" uiHeight=\"-2147483648\"");
    ASSERT_TRUE (plugin->loadState (makeStateBlock (text)));

    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());
    // The saved block stays under 16 KiB although the loaded text was far larger.
    EXPECT_LT (saved->size(), 16u * 1024u);

    auto fresh = createPlugin();
    ASSERT_NE (fresh, nullptr);
    ASSERT_TRUE (fresh->loadState (*saved));
    EXPECT_EQ (fresh->saveState(), saved);
    // A second instance loading that save must reproduce both its bytes and the values.
    EXPECT_EQ (fresh->getAllParameterValues(), plugin->getAllParameterValues());
}
} // namespace
