#include "editor/VexmoorAudioProcessorEditor.h"
#include "engine/processor/VexmoorAudioProcessor.h"
#include "tests/support/TemporaryDataFolder.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

// Cost of opening the editor as a host does: construction (controls, browser, drawings,
// the first layout with its settings write) up to the end of the first full paint.
namespace
{
void openEditor (benchmark::State& state)
{
    const TemporaryDataFolder dataFolder;
    VexmoorAudioProcessor processor;
    processor.setCurrentProgram (1);
    const auto width = static_cast<int> (state.range (0));

    for (auto _ : state)
    {
        processor.uiWidth = width;
        VexmoorAudioProcessorEditor editor (processor, processor.parameters);

        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        juce::Graphics g (image);
        editor.paintEntireComponent (g, true);
        benchmark::DoNotOptimize (image.getPixelAt (0, 0));
    }
}
} // namespace

BENCHMARK (openEditor)->Arg (900)->Arg (1800)->Unit (benchmark::kMillisecond);
