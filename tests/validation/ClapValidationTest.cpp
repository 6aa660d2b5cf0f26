/*
 * Each test loads the plug-in through LoadedClapTest and drives it with playBlock. playBlock fills
 * one stereo block and a sidechain with seeded noise, adds random parameter events and processes
 * in place. The load test runs playBlock on an AudioThread while the main thread cycles state and
 * parameter text. The other tests reactivate one instance at many rates and sizes, or create many
 * instances in turn.
 */
#include "tests/clap/LoadedClapTest.h"
#include "tests/support/AudioThread.h"
#include "tests/validation/OpenFiles.h"

#include <chrono>
#include <cmath>
#include <iostream>
#include <random>

// The built Vexmoor.clap as a demanding host drives it: audio with parameter events on
// its own thread while the main thread saves and loads state and converts parameter text;
// rates and block sizes changing between activations; many instances one after another.
namespace
{
using SidechainPort = ClapTestPlugin::SidechainPort;

// Any NaN or infinity in either channel fails the block.
bool isFinite (const StereoBuffer& buffer)
{
    for (uint32_t frame = 0; frame < buffer.getNumFrames(); ++frame)
        if (! std::isfinite (buffer.left[frame]) || ! std::isfinite (buffer.right[frame]))
            return false;

    return true;
}

// One block of noise with a few parameter events at random frames.
bool playBlock (ClapTestPlugin& plugin, uint32_t frames, std::mt19937& random)
{
    std::uniform_real_distribution<float> noise (-1.0f, 1.0f);
    StereoBuffer input (frames), sidechain (frames);
    for (uint32_t frame = 0; frame < frames; ++frame)
    {
        input.left[frame] = noise (random);
        input.right[frame] = noise (random);
        sidechain.left[frame] = sidechain.right[frame] = noise (random);
    }

    ClapInputEvents events;
    // Events start at frame 0 and step 1 to 256 frames forward, so every block carries at least
    // one event and their times ascend.
    for (uint32_t frame = 0; frame < frames; frame += 1 + random() % 256)
    {
        const auto info = plugin.getParameterInfo (static_cast<uint32_t> (random() % plugin.getParameterCount()));
        std::uniform_real_distribution<double> value (info.min_value, info.max_value);
        events.addParameterValue (frame, info.id, value (random));
    }

    ClapTestPlugin::ProcessCall call;
    call.frames = frames;
    // Output is written over the input buffer, so the check below reads the processed audio from
    // input.
    call.input = call.output = &input;
    call.sidechain = &sidechain;
    call.sidechainPort = SidechainPort::connected;
    call.events = &events;

    return plugin.process (call) == CLAP_PROCESS_CONTINUE && isFinite (input);
}

class ClapValidation : public LoadedClapTest
{
};

TEST_F (ClapValidation, StaysWholeWhileTheMainThreadWorksOnItDuringAudio)
{
    auto plugin = createPlugin();
    ASSERT_TRUE (plugin->activate (48000.0, 1024));

    std::mt19937 audioRandom (3);
    // Processing is started from the audio thread on its first call and retried on each call until
    // it succeeds; until then no block is played.
    bool started = false;
    AudioThread audio (
        [&]
        {
            if (! started)
                started = plugin->startProcessing();
            // Block sizes of 1 to 1024 stay within the activated maximum of 1024.
            return started && playBlock (*plugin, 1 + audioRandom() % 1024, audioRandom);
        });

    std::mt19937 mainRandom (5);
    int cycles = 0;

    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds (3); std::chrono::steady_clock::now() < end;
         ++cycles)
    {
        const auto state = plugin->saveState();
        ASSERT_TRUE (state.has_value());
        EXPECT_TRUE (plugin->loadState (*state));

        const auto info = plugin->getParameterInfo (static_cast<uint32_t> (mainRandom() % plugin->getParameterCount()));
        // Only a parameter that gives text for its default value has that text converted back.
        if (const auto text = plugin->valueToText (info.id, info.default_value))
            EXPECT_TRUE (plugin->textToValue (info.id, *text).has_value()) << *text;
    }

    // The audio thread is stopped before its counters are read, because its lambda holds
    // references to this test's locals.
    audio.stop();
    EXPECT_FALSE (audio.hadBadOutput());
    EXPECT_GT (audio.getBlocks(), 0);
    std::cout << "CLAP under load: " << cycles << " state and text cycles, " << audio.getBlocks() << " blocks\n";
}

// Six rates times four maximum sizes give 24 activations of one instance.
TEST_F (ClapValidation, RatesAndBlockSizesChangeBetweenActivations)
{
    auto plugin = createPlugin();
    std::mt19937 random (7);
    const double rates[] = { 8000.0, 22050.0, 44100.0, 96000.0, 192000.0, 384000.0 };
    const uint32_t maxBlockSizes[] = { 1, 64, 4096, 8192 };

    for (const auto rate : rates)
        for (const auto maxFrames : maxBlockSizes)
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, up to " + std::to_string (maxFrames));
            ASSERT_TRUE (plugin->activate (rate, maxFrames));
            ASSERT_TRUE (plugin->startProcessing());

            // Each activation plays its maximum, then a single frame, then a random size up to the
            // maximum; with a maximum of 1 all three blocks are one frame.
            for (const auto frames : { maxFrames, 1u, 1 + static_cast<uint32_t> (random() % maxFrames) })
                EXPECT_TRUE (playBlock (*plugin, frames, random));

            // Processing is stopped before deactivation, and both happen before the next activate.
            plugin->stopProcessing();
            plugin->deactivate();
        }
}

TEST_F (ClapValidation, ReopeningManyTimesHoldsNoFilesOpen)
{
    std::mt19937 random (11);
    const auto openOnce = [&]
    {
        // Each plug-in is destroyed as the lambda returns, and a failed ASSERT returns from the
        // lambda only.
        auto plugin = createPlugin();
        ASSERT_TRUE (plugin->activate (44100.0, 256));
        ASSERT_TRUE (plugin->startProcessing());
        EXPECT_TRUE (playBlock (*plugin, 256, random));
    };

    // The first instance is made before the baseline is taken, so whatever stays open after one
    // complete use counts in the baseline.
    openOnce();
    const auto filesAfterFirst = countOpenFiles();

    for (int round = 0; round < 25; ++round)
        openOnce();

    EXPECT_LE (countOpenFiles(), filesAfterFirst);
}
} // namespace
