/*
 * Loads the built CLAP library and checks its outward contract. This covers the exported symbols,
 * which factories it offers, the single plug-in descriptor, and refusal of unknown ids, null
 * arguments and hosts older than 1.0. It also covers counted entry initialisation, rejection of
 * unusable activation parameters, repeated lifecycles, separate instances, loading again after an
 * unload, the extensions offered, zero latency and tail, and the audio port layout. Most tests use
 * the LoadedClapTest fixture under the name ClapEntry and its createPlugin. One test builds its
 * own ClapTestHost twice instead.
 */
#include "tests/clap/LoadedClapTest.h"

#include <clap/ext/audio-ports.h>
#include <clap/ext/gui.h>
#include <clap/ext/latency.h>
#include <clap/ext/note-ports.h>
#include <clap/ext/state.h>
#include <clap/ext/timer-support.h>

#include <dlfcn.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The tail extension as the CLAP ABI defines it.
constexpr const char* tailExtensionId = "clap.tail";

// Mirrors the tail extension's layout so that the pointer getExtension returns can be cast and
// called; it holds only the function that reports the tail.
struct ClapPluginTail
{
    uint32_t (*get) (const clap_plugin_t*);
};

// The feature list is null-terminated; a null list yields an empty vector.
std::vector<std::string> featuresOf (const clap_plugin_descriptor_t& descriptor)
{
    std::vector<std::string> features;

    for (auto* feature = descriptor.features; feature != nullptr && *feature != nullptr; ++feature)
        features.emplace_back (*feature);

    return features;
}

using ClapEntry = LoadedClapTest;

TEST_F (ClapEntry, ExportsOnlyTheEntry)
{
    // Only the entry symbol may be visible; the two other lookups must fail.
    EXPECT_NE (dlsym (host.getLibraryHandle(), "clap_entry"), nullptr);
    EXPECT_EQ (dlsym (host.getLibraryHandle(), "_Z18createPluginFilterv"), nullptr);
    EXPECT_EQ (dlsym (host.getLibraryHandle(), "_ZN4juce19initialiseJuce_GUIEv"), nullptr);
}

TEST_F (ClapEntry, OffersOnlyThePluginFactory)
{
    EXPECT_TRUE (clap_version_is_compatible (host.getEntry().clap_version));
    EXPECT_NE (host.getFactory(), nullptr);

    // Besides the plug-in factory, every id is refused, including the empty id and an id extended
    // past the factory's own.
    for (const auto* other : { "clap.preset-discovery-factory", "clap.plugin-invalidation-factory", "", "clap.plugin-factory.x" })
        EXPECT_EQ (host.getEntry().get_factory (other), nullptr) << other;

    EXPECT_EQ (host.getEntry().get_factory (nullptr), nullptr);
}

TEST_F (ClapEntry, DescribesVexmoor)
{
    const auto* factory = host.getFactory();
    ASSERT_NE (factory, nullptr);
    // Exactly one plug-in, so index 1 is already out of range.
    ASSERT_EQ (factory->get_plugin_count (factory), 1u);
    EXPECT_EQ (factory->get_plugin_descriptor (factory, 1), nullptr);

    const auto* descriptor = factory->get_plugin_descriptor (factory, 0);
    ASSERT_NE (descriptor, nullptr);

    EXPECT_TRUE (clap_version_is_compatible (descriptor->clap_version));
    EXPECT_STREQ (descriptor->id, "com.quillfen.vexmoor");
    EXPECT_STREQ (descriptor->name, "Vexmoor");
    EXPECT_STREQ (descriptor->vendor, "Quillfen, Inc.");
    EXPECT_STREQ (descriptor->url, "https://www.quillfen.com");
    EXPECT_STREQ (descriptor->manual_url, "https://www.quillfen.com/products/Vexmoor");
    EXPECT_STREQ (descriptor->support_url, "https://www.quillfen.com/pages/support");
    EXPECT_STREQ (descriptor->version, "1.0.0");
    EXPECT_STREQ (descriptor->description, "Multiband Upward/Downward Compressor");
    // Compared in order, so the features must appear in this sequence.
    EXPECT_EQ (featuresOf (*descriptor), (std::vector<std::string> { "audio-effect", "compressor" }));
}

TEST_F (ClapEntry, RefusesOtherIdsAndIncompatibleHosts)
{
    EXPECT_EQ (host.createPlugin ("com.quillfen.other"), nullptr);
    // An empty id is refused in the same way as an unknown one.
    EXPECT_EQ (host.createPlugin (""), nullptr);

    const auto* factory = host.getFactory();
    // A null id and a null host each make creation fail.
    EXPECT_EQ (factory->create_plugin (factory, &host.getRecordingHost().getHost(), nullptr), nullptr);
    EXPECT_EQ (factory->create_plugin (factory, nullptr, "com.quillfen.vexmoor"), nullptr);

    auto developmentHost = host.getRecordingHost().getHost();
    // clap_version_is_compatible requires a major version of at least 1, so 0.19.0 is refused.
    developmentHost.clap_version = { 0, 19, 0 };
    EXPECT_EQ (factory->create_plugin (factory, &developmentHost, "com.quillfen.vexmoor"), nullptr);

    // A newer host is compatible.
    auto newerHost = host.getRecordingHost().getHost();
    newerHost.clap_version = { 1, 2, 7 };
    const auto* plugin = factory->create_plugin (factory, &newerHost, "com.quillfen.vexmoor");
    ASSERT_NE (plugin, nullptr);
    // Created directly through the factory rather than through the fixture, so it is destroyed by
    // hand.
    plugin->destroy (plugin);
}

TEST_F (ClapEntry, CountsRepeatedInitialisation)
{
    // One extra init paired with one deinit must leave the fixture's own initialisation in place.
    ASSERT_TRUE (host.getEntry().init (ClapTestHost::getBuiltPluginPath().c_str()));
    host.getEntry().deinit();

    // Still initialised once: plug-ins can be created and run.
    auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);
    EXPECT_TRUE (plugin->activate (48000.0, 256));
}

TEST_F (ClapEntry, RefusesActivationWithoutAUsableRateOrBlockSize)
{
    auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);

    struct Case
    {
        double sampleRate;
        uint32_t maxFrames;
    };
    // Zero, negative, NaN and infinite rates, and zero frames, must each fail activation.
    const Case cases[] {
        { 0.0, 512 },
        { -48000.0, 512 },
        { std::numeric_limits<double>::quiet_NaN(), 512 },
        { std::numeric_limits<double>::infinity(), 512 },
        { -std::numeric_limits<double>::infinity(), 512 },
        { 48000.0, 0 },
    };

    for (const auto& c : cases)
    {
        // std::to_string prints NaN and the infinities as "nan", "inf" and "-inf", which keeps the
        // trace readable.
        SCOPED_TRACE (std::to_string (c.sampleRate) + " Hz, " + std::to_string (c.maxFrames) + " frames");
        EXPECT_FALSE (plugin->activate (c.sampleRate, c.maxFrames));
    }

    // Refusals leave it ready for a usable activation.
    EXPECT_TRUE (plugin->activate (48000.0, 512));
}

TEST_F (ClapEntry, RunsTheWholeLifecycleTwice)
{
    auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);

    // Activating at a second rate requires the first cycle to have stopped and deactivated fully.
    for (const auto sampleRate : { 44100.0, 96000.0 })
    {
        ASSERT_TRUE (plugin->activate (sampleRate, 512));
        ASSERT_TRUE (plugin->startProcessing());

        StereoBuffer audio (512, 0.25f);
        // Input and output are the same buffer, which tests processing in place.
        EXPECT_EQ (plugin->process ({ 512, &audio, &audio }), CLAP_PROCESS_CONTINUE);

        plugin->stopProcessing();
        plugin->deactivate();
    }
}

TEST_F (ClapEntry, CreatesSeveralInstances)
{
    auto first = createPlugin();
    auto second = createPlugin();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);
    // Two instances must be separate clap_plugin objects, not one shared instance.
    EXPECT_NE (&first->get(), &second->get());
}

// A plain TEST without the fixture: each round builds and destroys its own host, loading and
// unloading the library, and the second round must load and run again.
TEST (ClapLibrary, LoadsAgainAfterUnloading)
{
    const ScopedTemporaryDataFolder dataFolder;

    for (int round = 0; round < 2; ++round)
    {
        ClapTestHost host;
        ASSERT_TRUE (host.isLoaded()) << host.getError();

        auto plugin = host.createPlugin();
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (plugin->activate (48000.0, 128));
    }
}

TEST_F (ClapEntry, OffersItsExtensions)
{
    auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);

    // posix-fd-support is named by its string id; the other ids come from the CLAP headers or the
    // local constant.
    for (const auto* id : { CLAP_EXT_AUDIO_PORTS, CLAP_EXT_PARAMS, CLAP_EXT_STATE, CLAP_EXT_LATENCY, tailExtensionId,
                            CLAP_EXT_GUI, CLAP_EXT_TIMER_SUPPORT, "clap.posix-fd-support" })
        EXPECT_NE (plugin->getExtension (id), nullptr) << id;

    // The plug-in offers no note ports and no port configurations, and an unknown id yields null.
    for (const auto* id : { CLAP_EXT_NOTE_PORTS, "clap.audio-ports-config", "clap.unknown" })
        EXPECT_EQ (plugin->getExtension (id), nullptr) << id;
}

TEST_F (ClapEntry, ReportsNoLatencyAndNoTail)
{
    auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->activate (48000.0, 512));

    const auto* latency = static_cast<const clap_plugin_latency_t*> (plugin->getExtension (CLAP_EXT_LATENCY));
    const auto* tail = static_cast<const ClapPluginTail*> (plugin->getExtension (tailExtensionId));
    ASSERT_NE (latency, nullptr);
    ASSERT_NE (tail, nullptr);
    // Both values are read after activation and must be zero.
    EXPECT_EQ (latency->get (&plugin->get()), 0u);
    EXPECT_EQ (tail->get (&plugin->get()), 0u);
}

TEST_F (ClapEntry, OffersStereoMainAndSidechainPorts)
{
    auto plugin = createPlugin();
    ASSERT_NE (plugin, nullptr);

    const auto* ports = static_cast<const clap_plugin_audio_ports_t*> (plugin->getExtension (CLAP_EXT_AUDIO_PORTS));
    ASSERT_NE (ports, nullptr);
    // Two inputs, main and sidechain, and one output.
    ASSERT_EQ (ports->count (&plugin->get(), true), 2u);
    ASSERT_EQ (ports->count (&plugin->get(), false), 1u);

    struct Expected
    {
        bool isInput;
        uint32_t index;
        const char* name;
        uint32_t flags;
        clap_id inPlacePair;
    };
    // Only the main input pairs in place with output 0. The sidechain has no flags and no pair.
    const Expected expected[] {
        { true, 0, "Input", CLAP_AUDIO_PORT_IS_MAIN, 0 },
        { true, 1, "Sidechain", 0, CLAP_INVALID_ID },
        { false, 0, "Output", CLAP_AUDIO_PORT_IS_MAIN, 0 },
    };

    for (const auto& e : expected)
    {
        SCOPED_TRACE (e.name);
        clap_audio_port_info_t info {};
        ASSERT_TRUE (ports->get (&plugin->get(), e.index, e.isInput, &info));
        EXPECT_EQ (info.id, e.index);
        EXPECT_STREQ (info.name, e.name);
        EXPECT_EQ (info.flags, e.flags);
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_STREQ (info.port_type, CLAP_PORT_STEREO);
        EXPECT_EQ (info.in_place_pair, e.inPlacePair);
    }

    clap_audio_port_info_t info {};
    // Input index 2 and output index 1 lie past the counts, so both lookups are refused.
    EXPECT_FALSE (ports->get (&plugin->get(), 2, true, &info));
    EXPECT_FALSE (ports->get (&plugin->get(), 1, false, &info));
}
} // namespace
