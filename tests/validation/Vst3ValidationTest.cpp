/*
 * Each test makes the plug-in through LoadedPlugin and feeds it noise with playBlocks. playBlocks
 * processes blocks in one buffer sized for the larger of the input and output channel counts and
 * stops at the first non-finite output. applyLayout sets the main input, sidechain and output
 * buses before prepareToPlay. The load test runs playBlocks on an AudioThread while the main
 * thread cycles state, programs, parameters and the editor.
 */
#include "tests/host/LoadedPlugin.h"
#include "tests/support/AudioThread.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/XErrors.h"
#include "tests/validation/OpenFiles.h"

#include <gtest/gtest.h>

#include <iostream>

// The built Vexmoor.vst3 as a demanding host drives it: audio on its own thread while the
// host's main thread saves and restores state, switches programs and moves parameters;
// opens, resizes and closes the editor; every bus layout, rate and block size; many
// instances one after another.
namespace
{
using Set = juce::AudioChannelSet;

// Only the output channels are checked; the buffer has more channels when inputs outnumber
// outputs.
bool outputIsFinite (const juce::AudioBuffer<float>& buffer, int outputChannels)
{
    for (int channel = 0; channel < outputChannels; ++channel)
        for (int sample = 0; sample < buffer.getNumSamples(); ++sample)
            if (! std::isfinite (buffer.getSample (channel, sample)))
                return false;

    return true;
}

void fillWithNoise (juce::AudioBuffer<float>& buffer, juce::Random& random)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int sample = 0; sample < buffer.getNumSamples(); ++sample)
            buffer.setSample (channel, sample, random.nextFloat() * 2.0f - 1.0f);
}

// The input goes to input bus 0, the sidechain to input bus 1 and the output to output bus 0; the
// result is false when the plug-in refuses the layout.
bool applyLayout (juce::AudioPluginInstance& instance, const Set& input, const Set& sidechain, const Set& output)
{
    auto layout = instance.getBusesLayout();
    layout.inputBuses.getReference (0) = input;
    layout.inputBuses.getReference (1) = sidechain;
    layout.outputBuses.getReference (0) = output;
    return instance.setBusesLayout (layout);
}

// Plays blocks of the given sizes (0 = a random size up to the prepared one).
bool playBlocks (juce::AudioPluginInstance& instance, int maxBlockSize, std::initializer_list<int> sizes, juce::Random& random)
{
    const auto channels = juce::jmax (instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, maxBlockSize);
    juce::MidiBuffer midi;

    for (const auto size : sizes)
    {
        // A size of 0 becomes 1 to maxBlockSize. avoidReallocating keeps the memory allocated for
        // the prepared size.
        buffer.setSize (channels, size > 0 ? size : 1 + random.nextInt (maxBlockSize), false, false, true);
        fillWithNoise (buffer, random);
        instance.processBlock (buffer, midi);

        if (! outputIsFinite (buffer, instance.getTotalNumOutputChannels()))
            return false;
    }

    return true;
}

// The plug-in's window on the desktop for a moment, at a size the host asks for.
void openResizeAndClose (juce::AudioPluginInstance& instance, juce::Random& random)
{
    // The unique_ptr owns the editor, so the reset below deletes it.
    std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (0);
    editor->setVisible (true);
    // The requested size is 300–2699 pixels wide and 100–899 high.
    editor->setSize (300 + random.nextInt (2400), 100 + random.nextInt (800));
    MessageLoop::runFor (30);

    // The plug-in's view detaches with the editor, before the window goes.
    editor.reset();
    // The loop runs again so that messages left by the closed window are handled before the next
    // editor opens.
    MessageLoop::runFor (10);
}

TEST (Vst3Validation, StaysWholeWhileTheHostWorksOnItDuringAudio)
{
    // Installed before any editor window is put on the desktop.
    countAndIgnoreXErrors();
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (applyLayout (*instance, Set::stereo(), Set::stereo(), Set::stereo()));
    instance->prepareToPlay (48000.0, 512);
    // Moved to its normalised maximum before audio starts.
    LoadedPlugin::findParameter (*instance, "Sidechain Ext")->setValueNotifyingHost (1.0f);

    juce::Random audioRandom (3);
    // Each call plays one block of random size up to 512.
    AudioThread audio ([&] { return playBlocks (*instance, 512, { 0 }, audioRandom); });

    const auto& parameters = instance->getParameters();
    juce::Random hostRandom (5);
    int cycles = 0, editorCycles = 0;

    for (const auto end = juce::Time::getMillisecondCounterHiRes() + 3000.0; juce::Time::getMillisecondCounterHiRes() < end;
         ++cycles)
    {
        // Cycle 0 and every 50th cycle after it open, resize and close the editor.
        if (cycles % 50 == 0)
        {
            openResizeAndClose (*instance, hostRandom);
            ++editorCycles;
        }

        // State is taken first and restored last, so the restore undoes each cycle's program and
        // parameter change.
        juce::MemoryBlock state;
        instance->getStateInformation (state);

        // jmax keeps the bound at least 1, since Random::nextInt needs a positive maximum.
        instance->setCurrentProgram (hostRandom.nextInt (juce::jmax (1, instance->getNumPrograms())));

        auto* parameter = parameters[hostRandom.nextInt (parameters.size())];
        // The value change is bracketed by a gesture, as host automation writes it.
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (hostRandom.nextFloat());
        parameter->endChangeGesture();

        instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

    audio.stop();
    EXPECT_FALSE (audio.hadBadOutput());
    EXPECT_GT (audio.getBlocks(), 0);
    std::cout << "VST3 under load: " << cycles << " state/program/parameter cycles, " << editorCycles << " editor cycles, "
              << audio.getBlocks() << " blocks\n";
}

TEST (Vst3Validation, EveryLayoutRateAndBlockSizeStaysFinite)
{
    auto instance = LoadedPlugin::createVst3Instance (48000.0, 512);
    ASSERT_NE (instance, nullptr);

    struct Layout
    {
        Set input, sidechain, output;
        bool supported;
    };
    // The last two layouts, stereo into mono and quadraphonic input, must be refused.
    const Layout layouts[] = {
        { Set::mono(), Set::disabled(), Set::mono(), true },
        { Set::stereo(), Set::disabled(), Set::stereo(), true },
        { Set::mono(), Set::disabled(), Set::stereo(), true },
        { Set::mono(), Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::mono(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::disabled(), Set::mono(), false },
        { Set::quadraphonic(), Set::disabled(), Set::stereo(), false },
    };
    const double rates[] = { 8000.0, 44100.0, 96000.0, 384000.0 };
    const int maxBlockSizes[] = { 1, 64, 8192 };
    juce::Random random (9);

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (layout.input.getDescription() + " / " + layout.sidechain.getDescription() + " / " +
                      layout.output.getDescription());
        // ASSERT_EQ stops the test when a layout is accepted or refused against its flag, so later
        // cases never run on the wrong layout.
        ASSERT_EQ (applyLayout (*instance, layout.input, layout.sidechain, layout.output), layout.supported);

        if (! layout.supported)
            continue;

        for (const auto rate : rates)
            for (const auto maxBlockSize : maxBlockSizes)
            {
                // Seven supported layouts times 4 rates times 3 sizes give 84 prepare and release
                // cycles on one instance.
                instance->prepareToPlay (rate, maxBlockSize);
                // The blocks are full size, one sample, two random sizes, then full again; with a
                // maximum of 1 all five are one sample.
                EXPECT_TRUE (playBlocks (*instance, maxBlockSize, { maxBlockSize, 1, 0, 0, maxBlockSize }, random))
                    << rate << " Hz, up to " << maxBlockSize;
                instance->releaseResources();
            }
    }
}

TEST (Vst3Validation, ReopeningManyTimesHoldsNoFilesOpen)
{
    juce::Random random (13);
    const auto openOnce = [&random]
    {
        auto instance = LoadedPlugin::createVst3Instance (44100.0, 256);
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (44100.0, 256);
        EXPECT_TRUE (playBlocks (*instance, 256, { 256, 0, 0 }, random));
        instance->releaseResources();
    };

    // One instance is made before the baseline is taken; ten more must not raise the count.
    openOnce();
    const auto filesAfterFirst = countOpenFiles();

    for (int round = 0; round < 10; ++round)
        openOnce();

    EXPECT_LE (countOpenFiles(), filesAfterFirst);
}
} // namespace
