#pragma once

#include "qfsp_float4.h"
#include "qfsp_multiband_updown.h"

#include <array>

// Two channels' qfsp_multiband_updown processed side by side: the filter sections and band
// envelopes of both channels share the lanes of qfsp_float4. Every lane does what
// processSample does, in the same order, so outputs, meters and the state left behind are
// bit-identical to running each processor on its own; the math-library calls stay scalar,
// one per band and channel. The processors keep the state between blocks: load takes it
// over, store hands it back.
class qfsp_multiband_updown_pair final
{
public:
    using Lanes = std::array<float, 4>;

    // One band's settings in the lanes of a band group; the gain curve's are used lane by lane.
    struct BandSettings
    {
        qfsp_float4 inputGain, outputGain, attackCoef, releaseCoef;
        alignas (16) Lanes thresholdDb, downwardSlope, upwardSlope;
    };

    // What every channel shares at one sample, read from a processor whose parameter
    // fields are set.
    class Settings final
    {
    public:
        void setFrom (const qfsp_multiband_updown& processor);

    private:
        friend class qfsp_multiband_updown_pair;

        float inputGain = 1.0f;
        qfsp_float4 outputGain, lowMidGain, highGain;
        BandSettings lowMid, high;
    };

    // second is null for an odd channel out; its lanes then repeat the first channel.
    void load (const qfsp_multiband_updown& first, const qfsp_multiband_updown* second);
    void store (qfsp_multiband_updown& first, qfsp_multiband_updown* second) const;

    // One sample of each channel, in place (second is left alone without a second channel).
    // The band gain changes join the running meters (low, mid, high) in channel order: a
    // larger magnitude replaces the meter, an equal one does not.
    void processSample (float& first, float& second, const Settings& settings, std::array<float, 3>& gainChangesDb);

    // Raises the running meters (low, mid, high) to the largest band levels since load.
    void raiseLevelMeters (std::array<float, 3>& inputLevels, std::array<float, 3>& outputLevels) const;

private:
    // Lane i takes its state from lane source[i]: a lane repeating another is never stored.
    using LaneSources = std::array<int, 4>;

    // Four biquad sections, one per lane.
    struct Sections
    {
        qfsp_float4 b0, b1, b2, a1, a2, x1, x2, y1, y2, denormalOffset;

        void load (const std::array<const qfsp_filter_rbj*, 4>& filters);
        void store (const std::array<qfsp_filter_rbj*, 4>& filters, const LaneSources& sources) const;
        qfsp_float4 process (qfsp_float4 x);
    };

    // Four band compressors, one per lane.
    struct Bands
    {
        qfsp_float4 envelope, inputLevel, outputLevel, largestInput, largestOutput;
        alignas (16) Lanes gainChangeDb {};
        // The last power evaluated per lane: a band at its floor keeps the same gain.
        alignas (16) Lanes lastGainDb {}, lastGain { 1.0f, 1.0f, 1.0f, 1.0f };

        void load (const std::array<const qfsp_updown_band_compressor*, 4>& bands);
        void store (const std::array<qfsp_updown_band_compressor*, 4>& bands, const LaneSources& sources) const;
        qfsp_float4 process (qfsp_float4 x, const BandSettings& settings, const LaneSources& sources);
        // The gain curve, one lane at a time: the math-library calls have no lane form
        // that gives the same bits.
        qfsp_float4 gainsFor (const Lanes& envelopes, const BandSettings& settings, const LaneSources& sources);
        float gainOfLane (size_t lane, float envelope, const BandSettings& settings);
    };

    // Calls visit (lanes, their filters or bands, lane sources) for every lane group;
    // Processor is const for loading.
    template <typename Pair, typename Processor, typename Visit>
    static void forEachLaneGroup (Pair& pair, Processor& first, Processor& second, Visit&& visit);

    // Lanes: the first channel's low-pass then high-pass side, the same for the second.
    Sections lowStage2, lowStage1, highStage2, highStage1;
    // Lanes: low band of the first and second channel, then their mid bands.
    Bands lowMid;
    // Lanes: high band of the first and second channel, repeated.
    Bands high;

    bool hasSecond = false;
    LaneSources sectionSources {}, lowMidSources {}, highSources {};
};
