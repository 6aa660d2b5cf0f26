#include "engine/qf_AudioProcessor.h"
#include "plugin/clap/ClapPlugin.h"
#include "tests/clap/ClapTestPlugin.h"
#include "tests/clap/RecordingClapHost.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

namespace
{
using Recorded = ClapOutputEvents::Recorded;

// The adapter over a processor of its own, with a handle on the processor's "Depth"
// parameter to make edits the way the plug-in's editor does.
class ClapParameterHandOver : public testing::Test
{
protected:
    void SetUp() override
    {
        std::unique_ptr<qf_AudioProcessor> processor (dynamic_cast<qf_AudioProcessor*> (createPluginFilter()));
        ASSERT_NE (processor, nullptr);
        depth = processor->getParameters()[0];

        auto* adapter = new ClapPlugin (host.getHost(), std::move (processor));
        plugin = std::make_unique<ClapTestPlugin> (*adapter->getClapPlugin());
        depthId = plugin->findParameter ("Depth");
    }

    void editDepthInTheEditor (float normalisedValue)
    {
        depth->beginChangeGesture();
        depth->setValueNotifyingHost (normalisedValue);
        depth->endChangeGesture();
    }

    std::vector<Recorded> expectedEdit (double value) const
    {
        return { { CLAP_EVENT_PARAM_GESTURE_BEGIN, 0, depthId, 0.0 },
                 { CLAP_EVENT_PARAM_VALUE, 0, depthId, value },
                 { CLAP_EVENT_PARAM_GESTURE_END, 0, depthId, 0.0 } };
    }

    TemporaryDataFolder dataFolder;
    RecordingClapHost host;
    std::unique_ptr<ClapTestPlugin> plugin;
    juce::AudioProcessorParameter* depth = nullptr;
    clap_id depthId = CLAP_INVALID_ID;
};

TEST_F (ClapParameterHandOver, ReportsEditsThroughAFlushWhenNotProcessing)
{
    editDepthInTheEditor (0.25f);
    EXPECT_GE (host.getFlushRequests(), 1);

    ClapInputEvents noEvents;
    ClapOutputEvents reported;
    plugin->flush (noEvents, &reported);
    EXPECT_EQ (reported.getEvents(), expectedEdit (25.0));

    // Reported once only.
    reported.clear();
    plugin->flush (noEvents, &reported);
    EXPECT_TRUE (reported.getEvents().empty());
}

TEST_F (ClapParameterHandOver, ReportsEditsFromTheNextProcessCallWhileProcessing)
{
    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());

    editDepthInTheEditor (0.75f);
    EXPECT_EQ (host.getFlushRequests(), 0);

    StereoBuffer audio (64);
    ClapOutputEvents reported;
    ClapTestPlugin::ProcessCall call;
    call.frames = 64;
    call.input = &audio;
    call.output = &audio;
    call.outputEvents = &reported;
    plugin->process (call);

    EXPECT_EQ (reported.getEvents(), expectedEdit (75.0));
}

TEST_F (ClapParameterHandOver, AsksForAFlushWhenProcessingStopsWithEditsWaiting)
{
    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());
    editDepthInTheEditor (0.5f);

    plugin->stopProcessing();
    EXPECT_EQ (host.getCallbackRequests(), 1);

    plugin->get().on_main_thread (&plugin->get());
    EXPECT_EQ (host.getFlushRequests(), 1);
}

TEST_F (ClapParameterHandOver, DoesNotEchoHostChanges)
{
    ClapInputEvents events;
    events.addParameterValue (0, depthId, 40.0);

    ClapOutputEvents reported;
    plugin->flush (events, &reported);
    EXPECT_NEAR (depth->getValue(), 0.4f, 1.0e-6f);
    EXPECT_TRUE (reported.getEvents().empty());
    EXPECT_EQ (host.getFlushRequests(), 0);

    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());

    editDepthInTheEditor (0.9f);
    plugin->flush (ClapInputEvents(), &reported);
    EXPECT_EQ (reported.getEvents(), expectedEdit (90.0));
    const auto flushRequestsAfterTheEdit = host.getFlushRequests();

    ASSERT_TRUE (plugin->loadState (*saved));
    EXPECT_NEAR (depth->getValue(), 0.4f, 1.0e-6f);

    reported.clear();
    plugin->flush (ClapInputEvents(), &reported);
    EXPECT_TRUE (reported.getEvents().empty());
    EXPECT_EQ (host.getFlushRequests(), flushRequestsAfterTheEdit);
    EXPECT_EQ (host.getValueRescans(), 1);
}
} // namespace
