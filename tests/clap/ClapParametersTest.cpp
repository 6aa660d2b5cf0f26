/*
 * Checks the fifteen parameters a loaded CLAP build describes, and how it turns their values into
 * text, text into values, and host values into parameter settings. The expected table follows the
 * plug-in's own parameter order, so the description test compares by index. The text tests pin
 * both the formats that are read and those that must be refused. The flush tests check stepped
 * casting, range clamping and that host values are not echoed.
 */
#include "tests/clap/LoadedClapTest.h"

#include <cmath>
#include <random>
#include <set>
#include <string>

namespace
{
// One row per parameter, in the plug-in's order: range and default in the parameter's own units,
// the expected flags, and the text the default must format to.
struct ExpectedParameter
{
    clap_id id; // FNV-1a of the parameter ID: stored by hosts, so it must never change
    const char* name;
    double min, max, defaultValue;
    bool automatable, stepped;
    const char* defaultText;
};

const ExpectedParameter expectedParameters[] {
    { 0xd070218a, "Depth", 0.0, 100.0, 50.0, true, false, "50.0 %" },
    { 0xdfe4e404, "Time", 0.0, 100.0, 50.0, true, false, "50.0 %" },
    { 0x79680bdb, "Down", 0.0, 100.0, 50.0, true, false, "50.0 %" },
    { 0x3f47bb3c, "Up", 0.0, 100.0, 50.0, true, false, "50.0 %" },
    { 0xb3927343, "Low", -12.0, 12.0, 0.0, true, false, "0.0 dB" },
    { 0x58bd3cdf, "Mid", -12.0, 12.0, 0.0, true, false, "0.0 dB" },
    { 0x0b84bff7, "High", -12.0, 12.0, 0.0, true, false, "0.0 dB" },
    { 0x2010920a, "Input", -60.0, 12.0, 0.0, true, false, "0.0 dB" },
    { 0xfa519c8f, "Output", -60.0, 12.0, 0.0, true, false, "0.0 dB" },
    { 0x34f32bbe, "Low Threshold", -60.0, 0.0, -30.0, true, false, "-30.0 dB" },
    { 0xb9bb921a, "Mid Threshold", -60.0, 0.0, -30.0, true, false, "-30.0 dB" },
    { 0x17250e72, "High Threshold", -60.0, 0.0, -30.0, true, false, "-30.0 dB" },
    { 0xfbc68f68, "Sidechain Ext", 0.0, 1.0, 0.0, true, true, "Off" },
    { 0x429744f2, "Sidechain Listen", 0.0, 1.0, 0.0, false, true, "Off" },
    { 0x34540dcd, "Bypass", 0.0, 1.0, 0.0, true, true, "Off" },
};

class ClapParameters : public LoadedClapTest
{
protected:
    void SetUp() override
    {
        LoadedClapTest::SetUp();
        plugin = createPlugin();
        ASSERT_NE (plugin, nullptr);
    }

    std::unique_ptr<ClapTestPlugin> plugin;
};

TEST_F (ClapParameters, DescribesTheFifteenParameters)
{
    ASSERT_EQ (plugin->getParameterCount(), std::size (expectedParameters));

    for (uint32_t index = 0; index < plugin->getParameterCount(); ++index)
    {
        const auto& e = expectedParameters[index];
        SCOPED_TRACE (e.name);
        const auto info = plugin->getParameterInfo (index);

        EXPECT_EQ (info.id, e.id);
        EXPECT_STREQ (info.name, e.name);
        EXPECT_STREQ (info.module, "");
        EXPECT_DOUBLE_EQ (info.min_value, e.min);
        EXPECT_DOUBLE_EQ (info.max_value, e.max);
        EXPECT_DOUBLE_EQ (info.default_value, e.defaultValue);
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_AUTOMATABLE) != 0, e.automatable);
        EXPECT_EQ ((info.flags & CLAP_PARAM_IS_STEPPED) != 0, e.stepped);

        // "Bypass" is an ordinary parameter, not the host's bypass control.
        EXPECT_EQ (info.flags & ~static_cast<uint32_t> (CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_IS_STEPPED), 0u);
        // The default's text fixes the format: one decimal and the unit, or Off for switches.
        EXPECT_EQ (plugin->valueToText (info.id, e.defaultValue), e.defaultText);
    }

    const auto* params = static_cast<const clap_plugin_params_t*> (plugin->getExtension (CLAP_EXT_PARAMS));
    clap_param_info_t info {};
    // Index 15 is one past the last parameter and must be refused.
    EXPECT_FALSE (params->get_info (&plugin->get(), 15, &info));
}

TEST_F (ClapParameters, RefusesUnknownIds)
{
    const auto* params = static_cast<const clap_plugin_params_t*> (plugin->getExtension (CLAP_EXT_PARAMS));
    double value = 0.0;
    char text[32] {};

    EXPECT_FALSE (params->get_value (&plugin->get(), CLAP_INVALID_ID, &value));
    EXPECT_FALSE (params->value_to_text (&plugin->get(), 12345, 0.0, text, sizeof (text)));
    EXPECT_FALSE (params->text_to_value (&plugin->get(), 12345, "1", &value));
}

TEST_F (ClapParameters, RoundTripsEveryValueThroughItsText)
{
    // A fixed seed keeps the random values the same on every run.
    std::mt19937 random (7);

    for (const auto& e : expectedParameters)
    {
        SCOPED_TRACE (e.name);
        // Both ends and the default, then 20 random values; stepped parameters get whole numbers.
        std::vector<double> values { e.min, e.max, e.defaultValue };
        std::uniform_real_distribution<double> anywhere (e.min, e.max);

        for (int i = 0; i < 20; ++i)
            values.push_back (e.stepped ? std::round (anywhere (random)) : anywhere (random));

        for (const auto value : values)
        {
            const auto text = plugin->valueToText (e.id, value);
            ASSERT_TRUE (text.has_value());

            const auto parsed = plugin->textToValue (e.id, *text);
            ASSERT_TRUE (parsed.has_value()) << *text;

            // The text shows the value to the parameter's 0.1 step and reads back as it.
            EXPECT_NEAR (*parsed, value, e.stepped ? 0.0 : 0.05 + 1.0e-4) << *text;
            // Formatting the parsed value must give back the same text, so text stays stable after
            // one round trip.
            EXPECT_EQ (plugin->valueToText (e.id, *parsed), text);
        }
    }
}

TEST_F (ClapParameters, ReadsTextsInTheirOwnFormatWithOrWithoutTheUnit)
{
    struct Case
    {
        const char* name;
        const char* text;
        double value;
    };
    // Units are optional and spaces around the number or unit are ignored, as the first five cases
    // show.
    const Case cases[] {
        { "Depth", "25.0 %", 25.0 },
        { "Depth", "25", 25.0 },
        { "Output", " -6.5 dB ", -6.5 },
        { "Output", "-6.5", -6.5 },
        { "Low Threshold", "-45.0dB", -45.0 },
        { "Bypass", "On", 1.0 },
        { "Bypass", "Off", 0.0 },
        { "Sidechain Ext", "1", 1.0 },
        // Switch words in any letter case; a switch's number is cast to an integer.
        { "Bypass", "TRUE", 1.0 },
        { "Bypass", " yes ", 1.0 },
        { "Bypass", "False", 0.0 },
        { "Bypass", "no", 0.0 },
        { "Sidechain Ext", "0.7", 0.0 },
        { "Sidechain Ext", "7", 1.0 },
        // Plain decimals beyond the range or without a leading digit.
        { "Depth", "1000", 100.0 },
        { "Depth", "-5 %", 0.0 },
        { "Depth", ".5", 0.5 },
        { "Depth", "+12.", 12.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.name) + " <- " + c.text);
        const auto parsed = plugin->textToValue (plugin->findParameter (c.name), c.text);
        ASSERT_TRUE (parsed.has_value());
        EXPECT_NEAR (*parsed, c.value, 1.0e-5);
    }

    // Text made only of spaces has no number and is refused.
    EXPECT_FALSE (plugin->textToValue (plugin->findParameter ("Depth"), "  ").has_value());
}

TEST_F (ClapParameters, RefusesTextOutsideTheParametersOwnFormat)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    // Covers non-finite words, hex and exponent forms, misplaced signs and points, a wrong unit or
    // a unit before the number, the raw byte strings, a 300-digit run, and words the switches do
    // not accept.
    const Case cases[] {
        { "Depth", "nan" },
        { "Depth", "NaN %" },
        { "Depth", "inf" },
        { "Output", "-infinity dB" },
        { "Depth", "abc" },
        { "Depth", "0x10" },
        { "Depth", "1e3" },
        { "Depth", "12abc" },
        { "Depth", "1.2.3" },
        { "Depth", "--5" },
        { "Depth", "5-" },
        { "Depth", "." },
        { "Depth", "10 dB" },
        { "Output", "-6 %" },
        { "Depth", "% 10" },
        { "Depth", "\xff\xfe" },
        { "Depth", "5\xc3" },
        { "Depth", "5 \xe2\x82" },
        { "Depth", "\xc0\xb5" }, // an overlong "5"
        { "Depth", std::string (300, '1') },
        { "Bypass", "maybe" },
        { "Bypass", "nan" },
        { "Bypass", "0x1" },
        { "Bypass", "\xff\xfe" },
        { "Bypass", "On dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.name) + " <- " + c.text);
        EXPECT_FALSE (plugin->textToValue (plugin->findParameter (c.name), c.text).has_value());
    }

    // A number too large for the parameter's type is still finite once read.
    const auto huge = plugin->textToValue (plugin->findParameter ("Depth"), "1" + std::string (200, '0'));
    ASSERT_TRUE (huge.has_value());
    EXPECT_DOUBLE_EQ (*huge, 100.0);
}

TEST_F (ClapParameters, TakesSteppedValuesAsACast)
{
    struct Case
    {
        double sent;
        double expected;
    };
    // Each sent value is expected to truncate toward zero and stay within 0 to 1: 0.999 gives 0,
    // 1.5 gives 1 and -0.5 gives 0.
    const Case cases[] { { 0.5, 0.0 }, { 0.7, 0.0 }, { 0.999, 0.0 }, { 1.0, 1.0 }, { 1.5, 1.0 }, { -0.5, 0.0 } };

    for (const auto* name : { "Sidechain Ext", "Sidechain Listen", "Bypass" })
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (std::string (name) + " <- " + std::to_string (c.sent));
            const auto id = plugin->findParameter (name);

            ClapInputEvents events;
            // Setting the opposite value first means a matching result cannot be left over from
            // the previous case. Both events are at time 0 and keep this order, so the sent value
            // is applied last.
            events.addParameterValue (0, id, 1.0 - c.expected);
            events.addParameterValue (0, id, c.sent);
            plugin->flush (events);

            EXPECT_DOUBLE_EQ (plugin->getParameterValue (id), c.expected);
        }
    }
}

TEST_F (ClapParameters, FlushAppliesHostValuesInTheirOwnUnits)
{
    ClapInputEvents events;
    events.addParameterValue (0, plugin->findParameter ("Depth"), 12.3);
    events.addParameterValue (0, plugin->findParameter ("Input"), -24.0);
    events.addParameterValue (0, plugin->findParameter ("Bypass"), 1.0);
    // An unknown ID is skipped without disturbing the other events.
    events.addParameterValue (0, CLAP_INVALID_ID, 5.0);
    events.addParameterValue (0, plugin->findParameter ("Mid"), std::nan (""));
    events.addParameterValue (0, plugin->findParameter ("High"), 99.0);

    ClapOutputEvents echoed;
    plugin->flush (events, &echoed);

    EXPECT_NEAR (plugin->getParameterValue (plugin->findParameter ("Depth")), 12.3, 1.0e-5);
    EXPECT_NEAR (plugin->getParameterValue (plugin->findParameter ("Input")), -24.0, 1.0e-5);
    EXPECT_DOUBLE_EQ (plugin->getParameterValue (plugin->findParameter ("Bypass")), 1.0);
    // The NaN is ignored, leaving Mid at its default of 0.
    EXPECT_DOUBLE_EQ (plugin->getParameterValue (plugin->findParameter ("Mid")), 0.0);
    // 99 is clamped to High's maximum of 12.
    EXPECT_DOUBLE_EQ (plugin->getParameterValue (plugin->findParameter ("High")), 12.0);

    // Host changes are not sent back to the host as edits.
    EXPECT_TRUE (echoed.getEvents().empty());
    EXPECT_EQ (host.getRecordingHost().getFlushRequests(), 0);
}
} // namespace
