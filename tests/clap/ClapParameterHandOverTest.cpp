/*
 * Checks how the CLAP adapter hands parameter changes between the plug-in's own parameters and the
 * host. Each test builds a fresh processor wrapped in a ClapPlugin and driven through
 * ClapTestPlugin, while RecordingClapHost counts the flush, callback and rescan requests the
 * plug-in makes. Editor edits must reach the host once: by flush when idle, or by the next process
 * call while processing. Host values must reach the audio at once, reach listeners and the
 * parameter tree only on the main thread, and never come back as edits.
 */
#include "engine/processor/VexmoorAudioProcessor.h"
#include "plugin/clap/ClapPlugin.h"
#include "tests/clap/ClapTestPlugin.h"
#include "tests/clap/RecordingClapHost.h"
#include "tests/support/TemporaryDataFolder.h"

#include <gtest/gtest.h>

#include <thread>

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
        // The tests treat parameter index 0 as Depth; its normalised 0–1 value maps onto Depth's
        // 0–100 range.
        depth = processor->getParameters()[0];
        vexmoor = dynamic_cast<VexmoorAudioProcessor*> (processor.get());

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
        // Begin, value, end, all at time 0 and in Depth's own units: an edit of 0.25 is reported
        // as 25.0.
        return { { CLAP_EVENT_PARAM_GESTURE_BEGIN, 0, depthId, 0.0 },
                 { CLAP_EVENT_PARAM_VALUE, 0, depthId, value },
                 { CLAP_EVENT_PARAM_GESTURE_END, 0, depthId, 0.0 } };
    }

    void processWithDepth (double value)
    {
        ClapInputEvents events;
        // One value at frame 10 of a 64-frame block.
        events.addParameterValue (10, depthId, value);

        StereoBuffer audio (64);
        plugin->process (ClapTestPlugin::ProcessCall::inPlace (audio, &events));
    }

    float depthInTheParameterTree() const { return vexmoor->parameters.getRawParameterValue ("Depth")->load(); }

    TemporaryDataFolder dataFolder;
    RecordingClapHost host;
    std::unique_ptr<ClapTestPlugin> plugin;
    VexmoorAudioProcessor* vexmoor = nullptr;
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
    // A second flush must find nothing, because the first one drained the pending edit.
    plugin->flush (noEvents, &reported);
    EXPECT_TRUE (reported.getEvents().empty());
}

TEST_F (ClapParameterHandOver, ReportsEditsFromTheNextProcessCallWhileProcessing)
{
    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());

    editDepthInTheEditor (0.75f);
    // While processing, no flush is requested; the edit waits for the process call.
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
    // Stopping with an edit pending requests one main-thread callback, and only that callback then
    // requests the flush.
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
    // 40.0 on Depth's 0–100 range is 0.4 normalised.
    EXPECT_NEAR (depth->getValue(), 0.4f, 1.0e-6f);
    EXPECT_TRUE (reported.getEvents().empty());
    EXPECT_EQ (host.getFlushRequests(), 0);

    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());

    editDepthInTheEditor (0.9f);
    plugin->flush (ClapInputEvents(), &reported);
    EXPECT_EQ (reported.getEvents(), expectedEdit (90.0));
    const auto flushRequestsAfterTheEdit = host.getFlushRequests();

    // Loading the state brings back 0.4 without reporting it as an edit or requesting a flush; it
    // asks the host for one value rescan instead.
    ASSERT_TRUE (plugin->loadState (*saved));
    EXPECT_NEAR (depth->getValue(), 0.4f, 1.0e-6f);

    reported.clear();
    plugin->flush (ClapInputEvents(), &reported);
    EXPECT_TRUE (reported.getEvents().empty());
    EXPECT_EQ (host.getFlushRequests(), flushRequestsAfterTheEdit);
    EXPECT_EQ (host.getValueRescans(), 1);
}

// Records what a parameter's listener hears, as the editor's attachments do.
struct RecordingParameterListener final : juce::AudioProcessorParameter::Listener
{
    // Whichever thread notifies the parameter.
    void parameterValueChanged (int, float newValue) override
    {
        values.push_back (newValue);
        threads.push_back (std::this_thread::get_id());
    }

    void parameterGestureChanged (int, bool) override {}

    std::vector<float> values;
    std::vector<std::thread::id> threads;
};

TEST_F (ClapParameterHandOver, DeliversHostValuesToListenersOnTheMainThread)
{
    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());

    RecordingParameterListener listener;
    depth->addListener (&listener);

    // The audio thread: the value is in use at once, the listeners wait.
    std::thread audioThread ([this] { processWithDepth (30.0); });
    audioThread.join();

    EXPECT_NEAR (plugin->getParameterValue (depthId), 30.0, 1.0e-5);
    EXPECT_NEAR (vexmoor->parameterValues[slotDepth].load(), 0.3f, 1.0e-6f);
    EXPECT_TRUE (listener.values.empty());
    // The tree still holds Depth's default of 50 until the main thread runs.
    EXPECT_NEAR (depthInTheParameterTree(), 50.0f, 1.0e-5f);
    EXPECT_EQ (host.getCallbackRequests(), 1);

    plugin->get().on_main_thread (&plugin->get());

    ASSERT_EQ (listener.values.size(), 1u);
    EXPECT_NEAR (listener.values[0], 0.3f, 1.0e-6f);
    // The listener hears the value on the thread that calls on_main_thread, not on the audio
    // thread.
    EXPECT_EQ (listener.threads[0], std::this_thread::get_id());
    EXPECT_NEAR (depthInTheParameterTree(), 30.0f, 1.0e-5f);

    // Delivered once, and never echoed to the host as an edit.
    plugin->get().on_main_thread (&plugin->get());
    EXPECT_EQ (listener.values.size(), 1u);

    ClapOutputEvents reported;
    // Processing the same host value again and then flushing must report nothing and request no
    // flush.
    processWithDepth (30.0);
    plugin->flush (ClapInputEvents(), &reported);
    EXPECT_TRUE (reported.getEvents().empty());
    EXPECT_EQ (host.getFlushRequests(), 0);

    depth->removeListener (&listener);
}

TEST_F (ClapParameterHandOver, SavesAndLoadsAroundHostValuesNotYetDelivered)
{
    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());

    processWithDepth (30.0);
    // Saved before the main thread has delivered 30 to the tree; after loading, the test expects
    // 30 everywhere.
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved.has_value());

    // The state read back where the host's newer value was still on its way to the tree.
    processWithDepth (70.0);
    ASSERT_TRUE (plugin->loadState (*saved));

    // The loaded 30 wins over the undelivered 70 in the adapter, in the processor's slot and in
    // the tree.
    EXPECT_NEAR (plugin->getParameterValue (depthId), 30.0, 1.0e-5);
    EXPECT_NEAR (vexmoor->parameterValues[slotDepth].load(), 0.3f, 1.0e-6f);
    EXPECT_NEAR (depthInTheParameterTree(), 30.0f, 1.0e-5f);
}
} // namespace
