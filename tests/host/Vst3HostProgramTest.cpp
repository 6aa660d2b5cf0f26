#include "tests/host/TestComponentHandler.h"
#include "tests/host/Vst3HostCalls.h"
#include "tests/host/Vst3ViewTest.h"
#include "tests/support/FactoryProgramOrder.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using namespace Steinberg;
using namespace std::chrono_literals;

// A host's handler that notes whether it has been told that the values changed.
class ValuesChangedHandler final : public TestComponentHandler
{
public:
    bool heard() const noexcept { return valuesChanged; }
    void forget() noexcept { valuesChanged = false; }

    // Whichever thread the plug-in delivers on.
    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        if ((flags & Vst::kParamValuesChanged) != 0)
            valuesChanged = true;

        return kResultOk;
    }

private:
    std::atomic<bool> valuesChanged { false };
};

// The processor's output parameter changes of one block, each parameter's last value.
class OutputChanges final : public Vst::IParameterChanges
{
public:
    const std::vector<std::pair<Vst::ParamID, double>>& values() const noexcept { return changed; }

    int32 PLUGIN_API getParameterCount() override { return 0; }
    Vst::IParamValueQueue* PLUGIN_API getParameterData (int32) override { return nullptr; }

    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID& id, int32& index) override
    {
        index = static_cast<int32> (changed.size());
        changed.emplace_back (id, 0.0);
        queue.target = &changed.back().second;
        queue.id = id;
        return &queue;
    }

    tresult PLUGIN_API queryInterface (const TUID, void** object) override
    {
        *object = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

private:
    struct Queue final : public Vst::IParamValueQueue
    {
        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        int32 PLUGIN_API getPointCount() override { return 0; }
        tresult PLUGIN_API getPoint (int32, int32&, Vst::ParamValue&) override { return kResultFalse; }

        tresult PLUGIN_API addPoint (int32, Vst::ParamValue value, int32& index) override
        {
            *target = value;
            index = 0;
            return kResultOk;
        }

        tresult PLUGIN_API queryInterface (const TUID, void** object) override
        {
            *object = nullptr;
            return kNoInterface;
        }

        uint32 PLUGIN_API addRef() override { return 1; }
        uint32 PLUGIN_API release() override { return 1; }

        Vst::ParamID id = 0;
        double* target = nullptr;
    };

    std::vector<std::pair<Vst::ParamID, double>> changed;
    Queue queue;
};

juce::String presetName (const Vst3ViewHost& host)
{
    const auto state = host.getPluginState();
    return state != nullptr ? state->getStringAttribute ("PresetName") : juce::String();
}

double depthValue (const Vst3ViewHost& host)
{
    const auto state = host.getPluginState();
    const auto* parameters = state != nullptr ? state->getChildByName ("Parameters") : nullptr;
    const auto* depth = parameters != nullptr ? parameters->getChildByAttribute ("id", "Depth") : nullptr;
    return depth != nullptr ? depth->getDoubleAttribute ("value", -1.0) : -1.0;
}

// The processor's output of a block without audio, as a host flushes parameters.
OutputChanges flushOutput (Vst3ViewHost& host)
{
    OutputChanges changes;
    Vst::IAudioProcessor* processor = nullptr;
    host.getComponent()->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&processor));

    if (processor == nullptr)
    {
        ADD_FAILURE() << "no audio processor";
        return changes;
    }

    Vst::ProcessData data {};
    data.outputParameterChanges = &changes;
    EXPECT_EQ (processor->process (data), kResultTrue);
    processor->release();
    return changes;
}

// What the instance holds when the host's preset menu picks the first program.
struct Holding
{
    const char* name;
    void (*prepare) (Vst3ViewHost&);
};

void PrintTo (const Holding& holding, std::ostream* out) { *out << holding.name; }

const Holding holdings[] = {
    { "the default preset it starts with", [] (Vst3ViewHost&) {} },
    { "a restored state that is no listed program",
      [] (Vst3ViewHost& host)
      {
          restoreEditedState (host);
          std::this_thread::sleep_for (100ms);

          // Restoring loads no program.
          EXPECT_EQ (presetName (host), "Elsewhere");
          EXPECT_EQ (depthValue (host), 12.5);
      } },
    { "the seventh program",
      [] (Vst3ViewHost& host)
      {
          pickProgram (*host.getController(), 6);
          EXPECT_EQ (presetName (host), factoryProgramOrder[6]);
      } },
};

class Vst3HostProgram : public Vst3ViewTest, public testing::WithParamInterface<Holding>
{
protected:
    void waitUntilHeard()
    {
        for (auto waited = 0ms; waited < 5s && ! handler.heard(); waited += 10ms)
            std::this_thread::sleep_for (10ms);
    }

    ValuesChangedHandler handler;
};

// The first program is loaded whatever the instance holds, and the host hears of the new
// values. Before, the pick was dropped whenever the current program read 0, which it does
// for every state that is no listed program.
TEST_P (Vst3HostProgram, TheFirstProgramPickedFromTheHostsListIsLoaded)
{
    ASSERT_TRUE (host.isLoaded());
    host.getController()->setComponentHandler (&handler);
    GetParam().prepare (host);
    std::this_thread::sleep_for (100ms);

    const auto depthBefore = depthValue (host);
    handler.forget();
    pickProgram (*host.getController(), 0);

    EXPECT_EQ (presetName (host), factoryProgramOrder[0]);
    EXPECT_NE (depthValue (host), depthBefore);
    waitUntilHeard();
    EXPECT_TRUE (handler.heard());

    host.getController()->setComponentHandler (nullptr);
}

INSTANTIATE_TEST_SUITE_P (Holdings, Vst3HostProgram, testing::ValuesIn (holdings),
                          [] (const auto& info)
                          {
                              return juce::String (info.param.name)
                                  .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")
                                  .toStdString();
                          });

// A host hands the processor's output parameter changes back to the controller. A program
// the processor sent there would come back as a pick: for a state that is no listed program,
// the first program would be loaded over it. Programs picked or states restored on a host
// thread off the plug-in's message thread send none; what comes back changes nothing.
TEST_F (Vst3ViewTest, NoProgramGoesThroughTheProcessorsOutput)
{
    ASSERT_TRUE (host.isLoaded());
    const auto program = programParameterInfo (*host.getController()).id;

    const std::pair<const char*, void (*) (Vst3ViewHost&)> hostCalls[] = {
        { "the seventh program picked", [] (Vst3ViewHost& h) { pickProgram (*h.getController(), 6); } },
        { "a state restored", restoreEditedState },
    };

    for (const auto& [name, call] : hostCalls)
    {
        SCOPED_TRACE (name);
        std::thread hostThread ([&, call = call] { call (host); });
        hostThread.join();

        const auto nameBefore = presetName (host);
        const auto depthBefore = depthValue (host);

        const auto output = flushOutput (host);

        for (const auto& [id, value] : output.values())
        {
            EXPECT_NE (id, program) << value;
            host.getController()->setParamNormalized (id, value);
        }

        std::this_thread::sleep_for (50ms);
        EXPECT_EQ (presetName (host), nameBefore);
        EXPECT_EQ (depthValue (host), depthBefore);
    }
}
} // namespace
