/*
 * Plays programmes of block sizes, parameter changes and a sidechain sine through a loaded CLAP
 * plug-in and checks the joined output. render builds each block's inputs from the running frame
 * position and turns the changes that fall inside the block into events at block-relative offsets.
 * It then makes one process call per block and appends whichever buffer served as output.
 * renderFresh runs a programme on a new activated instance, so two renders share no state. The
 * tests compare renders across rates, block splits, buffer layouts, sidechain setups and restarts
 * with largestDifference and rms, or check every sample for finite, normal values.
 */
#include "tests/clap/LoadedClapTest.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>
#include <string>

namespace
{
using SidechainPort = ClapTestPlugin::SidechainPort;

// A parameter change by name; render resolves the name with findParameter every time it adds the
// event.
struct ParameterChange
{
    uint32_t frame; // from the start of the programme
    std::string name;
    double value;
};

// What a test plays through a plug-in: a stereo sine cut into blocks, parameter changes at
// given frames, and a sidechain sine.
struct Programme
{
    // One process call per entry, in order; the sum is the programme's length.
    std::vector<uint32_t> blockSizes;
    // render scans the whole list for every block and adds matching changes in list order, so a
    // change's block depends only on its frame.
    std::vector<ParameterChange> changes;
    // At the default 0 the sidechain sine is all zeros, so a connected but silent sidechain is the
    // default.
    float sidechainAmplitude = 0.0f;
    bool sidechainInHits = false; // 50 ms of the sine, then 100 ms of digital silence, as drums
    uint32_t sidechainStart = 0;  // frames of digital silence before the sidechain starts
    SidechainPort sidechainPort = SidechainPort::connected;
    uint32_t sidechainChannels = 2;
    bool inPlace = true;
};

// Zeroes the sidechain outside hits, counting from the absolute frame so the pattern doesn't
// depend on where blocks start. At 48000 Hz a hit is 2400 frames: frames 0 to 2399 keep the sine,
// 2400 to 7199 are zero, and the cycle repeats every 7200.
void cutIntoHits (StereoBuffer& sidechain, uint64_t firstFrame, double sampleRate)
{
    // Truncated to whole frames, e.g. 44100 Hz gives 2205.
    const auto hitLength = static_cast<uint64_t> (sampleRate * 0.05);

    for (uint32_t i = 0; i < sidechain.getNumFrames(); ++i)
        if ((firstFrame + i) / hitLength % 3 != 0)
            sidechain.left[i] = sidechain.right[i] = 0.0f;
}

// The given number of frames in blocks of the given size; the last one may be shorter.
std::vector<uint32_t> blocksOf (uint32_t size, uint32_t totalFrames)
{
    // For example blocksOf (1024, 24000) gives 23 blocks of 1024 and a last one of 448.
    std::vector<uint32_t> sizes;

    for (uint32_t done = 0; done < totalFrames; done += size)
        sizes.push_back (std::min (size, totalFrames - done));

    return sizes;
}

// The programme's output, all blocks joined.
StereoBuffer render (ClapTestPlugin& plugin, double sampleRate, const Programme& programme)
{
    // Starts empty and grows by each block's output.
    StereoBuffer result (0);
    uint64_t position = 0;

    for (const auto frames : programme.blockSizes)
    {
        // New buffers per block, so nothing a previous call wrote can leak into this one.
        StereoBuffer input (frames), output (frames), sidechain (frames);
        // Filled from the absolute position, so the input is one continuous sine however the
        // programme is split into blocks.
        input.fillWithSine (position, sampleRate, 0.5f, 220.0);
        sidechain.fillWithSine (position, sampleRate, programme.sidechainAmplitude, 55.0);

        if (programme.sidechainInHits)
            cutIntoHits (sidechain, position, sampleRate);

        // Silences the part of this block that lies before sidechainStart. With a start of 300 and
        // blocks of 256, the first block is silenced whole and the second at indices 0 to 43.
        for (auto i = position; i < std::min<uint64_t> (programme.sidechainStart, position + frames); ++i)
            sidechain.left[i - position] = sidechain.right[i - position] = 0.0f;

        ClapInputEvents events;

        // A change belongs to the block whose frames [position, position + frames) hold it. With
        // blocks {200, 100, 212}, a change at frame 300 lands in the third block at offset 0.
        for (const auto& change : programme.changes)
            if (change.frame >= position && change.frame < position + frames)
                events.addParameterValue (static_cast<uint32_t> (change.frame - position), plugin.findParameter (change.name),
                                          change.value);

        ClapTestPlugin::ProcessCall call;
        call.frames = frames;
        call.input = &input;
        // In place, the plug-in reads and writes the same buffer, and the appended output is that
        // buffer.
        call.output = programme.inPlace ? &input : &output;
        call.sidechain = &sidechain;
        call.sidechainChannels = programme.sidechainChannels;
        call.sidechainPort = programme.sidechainPort;
        call.events = &events;
        // A non-fatal check, so later blocks still render and the output keeps its full length.
        EXPECT_EQ (plugin.process (call), CLAP_PROCESS_CONTINUE);

        result.left.insert (result.left.end(), call.output->left.begin(), call.output->left.end());
        result.right.insert (result.right.end(), call.output->right.begin(), call.output->right.end());
        position += frames;
    }

    return result;
}

// The largest absolute sample difference over both channels in [from, to), clipped to the shorter
// buffer. Zero means every compared sample matched.
float largestDifference (const StereoBuffer& a, const StereoBuffer& b, size_t from = 0, size_t to = SIZE_MAX)
{
    EXPECT_EQ (a.getNumFrames(), b.getNumFrames());
    float largest = 0.0f;

    for (auto i = from; i < std::min<size_t> (to, std::min (a.getNumFrames(), b.getNumFrames())); ++i)
        largest = std::max ({ largest, std::abs (a.left[i] - b.left[i]), std::abs (a.right[i] - b.right[i]) });

    return largest;
}

// Averages squares over both channels from the given frame to the end; 2 * (frames - from) is the
// number of samples summed, and the double sum limits rounding over long buffers.
float rms (const StereoBuffer& buffer, size_t from)
{
    double sum = 0.0;

    for (auto i = from; i < buffer.getNumFrames(); ++i)
        sum += buffer.left[i] * buffer.left[i] + buffer.right[i] * buffer.right[i];

    return static_cast<float> (std::sqrt (sum / (2.0 * static_cast<double> (buffer.getNumFrames() - from))));
}

// FLT_MIN is the smallest normal float, so anything nonzero but smaller in magnitude is subnormal;
// zero itself passes.
bool isFiniteAndNotSubnormal (float sample) { return std::isfinite (sample) && (sample == 0.0f || std::abs (sample) >= FLT_MIN); }

class ClapProcessing : public LoadedClapTest
{
protected:
    // A fresh, activated and processing instance.
    std::unique_ptr<ClapTestPlugin> createRunningPlugin (double sampleRate, uint32_t maxFrames)
    {
        auto plugin = createPlugin();

        // Short-circuit order keeps activate before startProcessing, and neither runs on a null
        // instance. The failure is recorded and callers assert on the null result.
        if (plugin == nullptr || ! plugin->activate (sampleRate, maxFrames) || ! plugin->startProcessing())
        {
            ADD_FAILURE() << "cannot start the plug-in";
            return nullptr;
        }

        return plugin;
    }

    StereoBuffer renderFresh (double sampleRate, uint32_t maxFrames, const Programme& programme)
    {
        // The instance dies when this returns, so each call starts from a newly created plug-in.
        // An empty buffer on failure makes a later frame-count comparison fail.
        auto plugin = createRunningPlugin (sampleRate, maxFrames);
        return plugin != nullptr ? render (*plugin, sampleRate, programme) : StereoBuffer (0);
    }
};

TEST_F (ClapProcessing, KeepsEveryRateAndBlockSizeFinite)
{
    // A fixed seed makes the random block sizes and changes the same on every run.
    std::mt19937 random (2024);

    for (const auto sampleRate : { 44100.0, 48000.0, 96000.0, 192000.0 })
    {
        for (const auto inPlace : { true, false })
        {
            SCOPED_TRACE (testing::Message() << sampleRate << " Hz, " << (inPlace ? "in place" : "separate buffers"));
            auto plugin = createRunningPlugin (sampleRate, 4096);
            ASSERT_NE (plugin, nullptr);

            Programme programme;
            programme.inPlace = inPlace;
            programme.sidechainAmplitude = 0.8f;
            // Sizes of one frame, primes, powers of two and their neighbours, and 4096, the
            // largest the instance was activated for.
            programme.blockSizes = { 1,   2,   3,   5,   7,   16,  31,   64,   100,  127, 128,
                                     255, 256, 441, 480, 512, 999, 1024, 2047, 4095, 4096 };

            // Random sizes stay within the maxFrames passed to activate.
            std::uniform_int_distribution<uint32_t> anySize (1, 4096);

            for (int i = 0; i < 12; ++i)
                programme.blockSizes.push_back (anySize (random));

            // Up to three changes of random parameters to random values per block.
            uint32_t position = 0;

            for (const auto frames : programme.blockSizes)
            {
                std::uniform_int_distribution<uint32_t> anyOffset (0, frames - 1);
                // Any parameter index; the value range comes from its info below.
                std::uniform_int_distribution<uint32_t> anyParameter (0, plugin->getParameterCount() - 1);

                // Zero to three changes per block.
                for (auto n = random() % 4; n > 0; --n)
                {
                    const auto info = plugin->getParameterInfo (anyParameter (random));
                    std::uniform_real_distribution<double> anyValue (info.min_value, info.max_value);
                    const auto value =
                        (info.flags & CLAP_PARAM_IS_STEPPED) != 0 ? std::round (anyValue (random)) : anyValue (random);
                    // Absolute frame: the block's start plus an offset inside it.
                    programme.changes.push_back ({ position + anyOffset (random), info.name, value });
                }

                position += frames;
            }

            // Sorted so each block's events are added with ascending offsets; std::sort isn't
            // stable, so changes at the same frame may swap.
            std::sort (programme.changes.begin(), programme.changes.end(),
                       [] (const auto& a, const auto& b) { return a.frame < b.frame; });

            const auto output = render (*plugin, sampleRate, programme);

            for (uint32_t i = 0; i < output.getNumFrames(); ++i)
            {
                // Stops at the first bad sample and names its frame.
                ASSERT_TRUE (isFiniteAndNotSubnormal (output.left[i])) << "frame " << i << ": " << output.left[i];
                ASSERT_TRUE (isFiniteAndNotSubnormal (output.right[i])) << "frame " << i << ": " << output.right[i];
            }
        }
    }
}
TEST_F (ClapProcessing, AppliesEventsAtTheirFrames)
{
    const std::vector<ParameterChange> changes { { 200, "Output", -20.0 }, { 300, "Depth", 90.0 } };

    Programme oneBlock;
    oneBlock.blockSizes = { 512 };
    oneBlock.changes = changes;

    Programme blocksCutAtTheChanges = oneBlock;
    // 200 + 100 + 212 = 512, with boundaries at frames 200 and 300, so each change arrives at
    // offset 0 of its own block instead of inside one block.
    blocksCutAtTheChanges.blockSizes = { 200, 100, 212 };

    Programme unchanged = oneBlock;
    unchanged.changes.clear();

    const auto withEvents = renderFresh (48000.0, 512, oneBlock);
    const auto cut = renderFresh (48000.0, 512, blocksCutAtTheChanges);
    const auto without = renderFresh (48000.0, 512, unchanged);

    // The two splits may differ only by rounding.
    EXPECT_LE (largestDifference (withEvents, cut), 1.0e-6f);

    // Nothing changes before the first event's frame, and its effect shows after it.
    EXPECT_EQ (largestDifference (withEvents, without, 0, 200), 0.0f);
    // The 1.0e-3 threshold makes sure the change at frame 200 actually took effect.
    EXPECT_GT (largestDifference (withEvents, without, 200, 512), 1.0e-3f);
}

TEST_F (ClapProcessing, ProcessesBlocksLongerThanItsWorkBuffer)
{
    Programme oneLongBlock;
    // A single block of 20000 frames, allowed because renderFresh activates with maxFrames 20000.
    oneLongBlock.blockSizes = { 20000 };
    oneLongBlock.changes = { { 15000, "Output", -12.0 } };

    Programme twoBlocks = oneLongBlock;
    // Cut at frame 15000, so the change arrives at offset 0 of the second block.
    twoBlocks.blockSizes = { 15000, 5000 };

    EXPECT_LE (largestDifference (renderFresh (48000.0, 20000, oneLongBlock), renderFresh (48000.0, 20000, twoBlocks)), 1.0e-6f);
}

TEST_F (ClapProcessing, GivesTheSameResultInPlaceAndWithSeparateBuffers)
{
    Programme inPlace;
    inPlace.blockSizes = { 256, 333, 1024, 77 };
    // The change at frame 400 falls in the second block (frames 256 to 588) at offset 144.
    inPlace.changes = { { 0, "Depth", 80.0 }, { 400, "Input", 6.0 } };

    Programme separate = inPlace;
    separate.inPlace = false;

    // In place and separate buffers must match bit for bit.
    EXPECT_EQ (largestDifference (renderFresh (44100.0, 1024, inPlace), renderFresh (44100.0, 1024, separate)), 0.0f);
}

TEST_F (ClapProcessing, RunsWithoutAConnectedSidechain)
{
    Programme silent;
    silent.blockSizes = { 512, 512, 512 };
    // Enables the sidechain; at the default amplitude 0 the reference hears a connected but silent
    // sidechain.
    silent.changes = { { 0, "Sidechain Ext", 1.0 } };

    const auto reference = renderFresh (48000.0, 512, silent);

    // With the port absent or without channels, a loud sine in the buffer must change nothing, so
    // the output equals the silent-sidechain reference exactly.
    for (const auto port : { SidechainPort::notPassed, SidechainPort::withoutChannels })
    {
        Programme missing = silent;
        missing.sidechainPort = port;
        missing.sidechainAmplitude = 0.9f;
        EXPECT_EQ (largestDifference (renderFresh (48000.0, 512, missing), reference), 0.0f);
    }
}

TEST_F (ClapProcessing, DucksUnderALoudSidechainWhenEnabled)
{
    constexpr double sampleRate = 48000.0;
    // 12000 frames is 0.25 s at 48000 Hz; RMS is measured from there on, after the ducking has
    // settled.
    constexpr size_t settled = 12000;

    for (const auto channels : { 2u, 1u })
    {
        SCOPED_TRACE (testing::Message() << channels << " sidechain channels");

        Programme quiet;
        // 48 blocks of 512, 24576 frames in all.
        quiet.blockSizes = std::vector<uint32_t> (48, 512);
        quiet.sidechainChannels = channels;

        Programme ducked = quiet;
        ducked.sidechainAmplitude = 0.9f;

        Programme enabled = quiet;
        enabled.changes = { { 0, "Sidechain Ext", 1.0 } };

        Programme enabledAndDucked = ducked;
        enabledAndDucked.changes = enabled.changes;

        // Enabled, but with a silent sidechain.
        const auto reference = renderFresh (sampleRate, 512, enabled);

        // A loud sidechain must bring the level below half of the reference's.
        EXPECT_LT (rms (renderFresh (sampleRate, 512, enabledAndDucked), settled), 0.5f * rms (reference, settled));

        // Switched off, the sidechain has no effect.
        EXPECT_EQ (largestDifference (renderFresh (sampleRate, 512, ducked), renderFresh (sampleRate, 512, quiet)), 0.0f);
    }
}

// Drums are digitally silent between hits: the ducker releases through that silence, and
// listening plays it, sample by sample, so the host's block size changes nothing. The
// sidechain counts from its first sample above the threshold, also when that sample lies
// inside a block (frame 300).
TEST_F (ClapProcessing, SidechainHitsGiveTheSameOutputAtEveryBlockSize)
{
    constexpr double sampleRate = 48000.0;
    // Half a second at 48000 Hz, a little over three hit cycles of 7200 frames.
    constexpr uint32_t totalFrames = 24000;

    for (const uint32_t sidechainStart : { 0u, 300u })
        for (const bool listen : { false, true })
        {
            SCOPED_TRACE (testing::Message()
                          << (listen ? "listening" : "ducking") << ", sidechain from frame " << sidechainStart);

            Programme programme;
            programme.sidechainAmplitude = 0.9f;
            programme.sidechainInHits = true;
            programme.sidechainStart = sidechainStart;
            programme.changes = { { 0, "Sidechain Ext", 1.0 }, { 0, "Sidechain Listen", listen ? 1.0 : 0.0 } };
            // The reference: 23 blocks of 1024 and one of 448.
            programme.blockSizes = blocksOf (1024, totalFrames);
            const auto in1024 = renderFresh (sampleRate, 1024, programme);

            // Sizes that divide 1024, one that doesn't (333), and single frames.
            for (const uint32_t size : { 512u, 333u, 256u, 64u, 1u })
            {
                programme.blockSizes = blocksOf (size, totalFrames);
                // Each split renders on a new instance activated for 1024 frames, as large as any
                // block here.
                EXPECT_EQ (largestDifference (renderFresh (sampleRate, 1024, programme), in1024), 0.0f) << "blocks of " << size;
            }
        }
}

// A sidechain heard once keeps counting when silent (listening then plays its silence)
// until the host resets or reactivates the plug-in.
TEST_F (ClapProcessing, ResetAndActivationForgetTheHeardSidechain)
{
    constexpr double sampleRate = 48000.0;
    using Restart = void (*) (ClapTestPlugin&);

    // How each case restarts the instance, and whether the following silent block must then be
    // exact silence.
    struct Case
    {
        const char* name;
        Restart restart;
        bool listensToSilence;
    };

    const Case cases[] = {
        { "played on", [] (ClapTestPlugin&) {}, true },
        { "reset", [] (ClapTestPlugin& plugin) { plugin.reset(); }, false },
        { "reactivated",
          [] (ClapTestPlugin& plugin)
          {
              // The order the test follows: stop processing, deactivate, activate again, start
              // again.
              plugin.stopProcessing();
              plugin.deactivate();
              EXPECT_TRUE (plugin.activate (sampleRate, 512));
              EXPECT_TRUE (plugin.startProcessing());
          },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto plugin = createRunningPlugin (sampleRate, 512);
        ASSERT_NE (plugin, nullptr);

        // 1024 frames of a loud sidechain with the ducker enabled and listening on.
        Programme heard;
        heard.blockSizes = { 512, 512 };
        heard.sidechainAmplitude = 0.9f;
        heard.changes = { { 0, "Sidechain Ext", 1.0 }, { 0, "Sidechain Listen", 1.0 } };
        render (*plugin, sampleRate, heard);
        c.restart (*plugin);

        // No changes, so the parameters set by heard stay in force; the sidechain sine has
        // amplitude 0.
        Programme silent;
        silent.blockSizes = { 512 };
        const auto output = render (*plugin, sampleRate, silent);

        // Without a restart, listening still plays the sidechain, which is now all zeros. After a
        // restart the 0.5-amplitude input sine, with an RMS of about 0.35 unprocessed, must be
        // heard.
        if (c.listensToSilence)
            EXPECT_EQ (largestDifference (output, StereoBuffer (512)), 0.0f);
        else
            EXPECT_GT (rms (output, 0), 0.01f) << "the main signal plays";
    }
}

// reset clears filters, envelopes, the ducker and the smoothers, as activating anew does:
// the same programme played again gives the same output, and silence after it is silent.
TEST_F (ClapProcessing, ResetStartsTheProcessingAfresh)
{
    constexpr double sampleRate = 48000.0;
    auto plugin = createRunningPlugin (sampleRate, 512);
    ASSERT_NE (plugin, nullptr);

    Programme programme;
    // 24 blocks of 512, 12288 frames with a loud sidechain enabled.
    programme.blockSizes = std::vector<uint32_t> (24, 512);
    programme.sidechainAmplitude = 0.9f;
    programme.changes = { { 0, "Sidechain Ext", 1.0 } };

    const auto first = render (*plugin, sampleRate, programme);
    plugin->reset();
    // After reset, the same programme on the same instance must give bit-identical output.
    EXPECT_EQ (largestDifference (render (*plugin, sampleRate, programme), first), 0.0f);

    plugin->reset();
    StereoBuffer silence (512), silentSidechain (512);
    // Value-initialised, so fields not set below keep their defaults and no event list is passed.
    auto call = ClapTestPlugin::ProcessCall {};
    call.frames = 512;
    call.input = &silence;
    call.output = &silence;
    call.sidechain = &silentSidechain;
    call.sidechainChannels = 2;
    call.sidechainPort = SidechainPort::connected;
    ASSERT_EQ (plugin->process (call), CLAP_PROCESS_CONTINUE);

    // Only the filters' anti-denormal offsets remain, far below anything audible.
    for (const auto* side : { &silence.left, &silence.right })
        for (const auto sample : *side)
            ASSERT_LT (std::abs (sample), 1.0e-6f);
}
} // namespace
