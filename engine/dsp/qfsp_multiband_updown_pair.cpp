/*
 * Runs two qfsp_multiband_updown channels together, one per pair of qfsp_float4 lanes. load
 * gathers each processor's filter and envelope state into lane groups, processSample advances
 * every lane by one sample, and store writes back only the lanes that own their state. One channel
 * alone fills the spare lanes with copies of the first channel, and LaneSources marks them so they
 * are never stored. Settings is filled once from a processor and shared by both channels. The
 * per-lane gain curve runs in scalar code and caches its power.
 */
#include "qfsp_multiband_updown_pair.h"

#include <cmath>
#include <type_traits>

namespace
{
using Lanes = qfsp_multiband_updown_pair::Lanes;

// Reads one field from each of four objects into the matching lane. Lanes that repeat point at the
// same object, so they read the same value.
template <typename Object, typename Field>
qfsp_float4 gather (const std::array<const Object*, 4>& objects, Field Object::*field)
{
    return qfsp_float4::of (objects[0]->*field, objects[1]->*field, objects[2]->*field, objects[3]->*field);
}

// Writes lane i back only when sources[i] == i. For example, sources {0, 1, 0, 1} write lanes 0
// and 1 and skip the repeated lanes 2 and 3.
template <typename Object, typename Field>
void scatter (const Lanes& lanes, const std::array<Object*, 4>& objects, const std::array<int, 4>& sources, Field Object::*field)
{
    for (size_t i = 0; i < lanes.size(); ++i)
        if (sources[i] == static_cast<int> (i))
            objects[i]->*field = lanes[i];
}

// Spills the vector to an aligned array and then writes back lane by lane.
template <typename Object, typename Field>
void scatter (qfsp_float4 values, const std::array<Object*, 4>& objects, const std::array<int, 4>& sources, Field Object::*field)
{
    alignas (16) Lanes lanes;
    values.store (lanes.data());
    scatter (lanes, objects, sources, field);
}

// Builds {a, a, b, b}, so that lanes 0 and 1 carry the first value and lanes 2 and 3 the second.
qfsp_float4 twoByTwo (float a, float b) { return qfsp_float4::of (a, a, b, b); }

// Evaluates each band's blended gains and slopes once here, so that processing only reads them.
// Lanes 0 and 1 get band a and lanes 2 and 3 get band b.
qfsp_multiband_updown_pair::BandSettings settingsOf (const qfsp_updown_band_compressor& a, const qfsp_updown_band_compressor& b)
{
    return { twoByTwo (a.blendedInputGain(), b.blendedInputGain()),
             twoByTwo (a.blendedOutputGain(), b.blendedOutputGain()),
             twoByTwo (a.attackCoef, b.attackCoef),
             twoByTwo (a.releaseCoef, b.releaseCoef),
             { a.thresholdDb, a.thresholdDb, b.thresholdDb, b.thresholdDb },
             { a.downwardSlope(), a.downwardSlope(), b.downwardSlope(), b.downwardSlope() },
             { a.upwardSlope(), a.upwardSlope(), b.upwardSlope(), b.upwardSlope() } };
}
} // namespace

// Both channels use this one processor's parameters, so they must share the same settings. Call it
// again after any parameter changes.
void qfsp_multiband_updown_pair::Settings::setFrom (const qfsp_multiband_updown& processor)
{
    inputGain = processor.inputGain;
    outputGain = qfsp_float4::broadcast (processor.outputGain);
    lowMidGain = twoByTwo (processor.lowGain, processor.midGain);
    highGain = qfsp_float4::broadcast (processor.highGain);
    lowMid = settingsOf (processor.lowBand, processor.midBand);
    // The high group repeats one band in all four lanes, so both arguments are the high band.
    high = settingsOf (processor.highBand, processor.highBand);
}

// Pair and Processor may be const or mutable, so one visitor walk serves load (const processors)
// and store (const pair).
template <typename Pair, typename Processor, typename Visit>
void qfsp_multiband_updown_pair::forEachLaneGroup (Pair& pair, Processor& first, Processor& second, Visit&& visit)
{
    using Filter = std::conditional_t<std::is_const_v<Processor>, const qfsp_filter_rbj, qfsp_filter_rbj>;
    using Band = std::conditional_t<std::is_const_v<Processor>, const qfsp_updown_band_compressor, qfsp_updown_band_compressor>;
    using FilterLanes = std::array<Filter*, 4>;
    using BandLanes = std::array<Band*, 4>;

    auto& a = first.lowCrossover;
    auto& b = second.lowCrossover;
    auto& c = first.highCrossover;
    auto& d = second.highCrossover;

    // Each section group holds, per channel, the low-pass and high-pass halves of the same stage
    // of one crossover.
    visit (pair.lowStage2, FilterLanes { &a.lowPass2, &a.highPass2, &b.lowPass2, &b.highPass2 }, pair.sectionSources);
    visit (pair.lowStage1, FilterLanes { &a.lowPass1, &a.highPass1, &b.lowPass1, &b.highPass1 }, pair.sectionSources);
    visit (pair.highStage2, FilterLanes { &c.lowPass2, &c.highPass2, &d.lowPass2, &d.highPass2 }, pair.sectionSources);
    visit (pair.highStage1, FilterLanes { &c.lowPass1, &c.highPass1, &d.lowPass1, &d.highPass1 }, pair.sectionSources);
    visit (pair.lowMid, BandLanes { &first.lowBand, &second.lowBand, &first.midBand, &second.midBand }, pair.lowMidSources);
    // Lanes 2 and 3 repeat the high bands of lanes 0 and 1; highSources keeps those copies from
    // ever being stored.
    visit (pair.high, BandLanes { &first.highBand, &second.highBand, &first.highBand, &second.highBand }, pair.highSources);
}

void qfsp_multiband_updown_pair::load (const qfsp_multiband_updown& first, const qfsp_multiband_updown* second)
{
    hasSecond = second != nullptr;
    // Without a second channel, lanes 2 and 3 copy lanes 0 and 1 of the sections, and in the band
    // groups each copy names the lane it repeats.
    sectionSources = hasSecond ? LaneSources { 0, 1, 2, 3 } : LaneSources { 0, 1, 0, 1 };
    lowMidSources = hasSecond ? LaneSources { 0, 1, 2, 3 } : LaneSources { 0, 0, 2, 2 };
    highSources = hasSecond ? LaneSources { 0, 1, 0, 1 } : LaneSources { 0, 0, 0, 0 };

    // Loading reads every lane, including the copies; the lane sources are only needed when
    // storing.
    forEachLaneGroup (*this, first, hasSecond ? *second : first,
                      [] (auto& lanes, const auto& objects, const LaneSources&) { lanes.load (objects); });
}

void qfsp_multiband_updown_pair::store (qfsp_multiband_updown& first, qfsp_multiband_updown* second) const
{
    // With a null second, the lanes of the second channel point at the first processor, but their
    // sources keep them from being written.
    forEachLaneGroup (*this, first, second != nullptr ? *second : first,
                      [] (const auto& lanes, const auto& objects, const LaneSources& sources)
                      { lanes.store (objects, sources); });
}

void qfsp_multiband_updown_pair::processSample (float& first, float& second, const Settings& settings,
                                                std::array<float, 3>& gainChangesDb)
{
    const float a = first * settings.inputGain;
    // Without a second channel, the first channel's signal fills the second channel's lanes, so
    // every lane computes finite, matching values.
    const float b = hasSecond ? second * settings.inputGain : a;

    // {low A, rest A, low B, rest B}, then the rest split into {mid A, high A, mid B, high B}.
    const auto lowSplit = lowStage1.process (lowStage2.process (twoByTwo (a, b)));
    // Stage 2 runs before stage 1 in both splits. The rest parts, lanes 1 and 3, are duplicated
    // into {rest A, rest A, rest B, rest B} so the high crossover can split them.
    const auto highSplit = highStage1.process (highStage2.process (qfsp_float4::shuffle<1, 1, 3, 3> (lowSplit, lowSplit)));

    // Lanes become {low A, low B, mid A, mid B}, the same layout as the lowMid bands and
    // lowMidGain.
    const auto lowMidOut =
        lowMid.process (qfsp_float4::shuffle<0, 2, 0, 2> (lowSplit, highSplit), settings.lowMid, lowMidSources) *
        settings.lowMidGain;
    // Lanes become {high A, high B, high A, high B}; only lanes 0 and 1 reach the output.
    const auto highOut =
        high.process (qfsp_float4::shuffle<1, 3, 1, 3> (highSplit, highSplit), settings.high, highSources) * settings.highGain;

    // (h + (m + l)) * outputGain, lanes 0 and 1.
    const auto midOut = qfsp_float4::shuffle<2, 3, 2, 3> (lowMidOut, lowMidOut);
    alignas (16) Lanes sums;
    ((highOut + (midOut + lowMidOut)) * settings.outputGain).store (sums.data());

    // The soft clip is scalar and is applied only to the channels that exist.
    first = qfsp_multiband_updown::softClip (sums[0]);

    if (hasSecond)
        second = qfsp_multiband_updown::softClip (sums[1]);

    const auto& lowMidChanges = lowMid.gainChangeDb;
    const auto& highChanges = high.gainChangeDb;
    const float changes[3][2] = { { lowMidChanges[0], lowMidChanges[1] },
                                  { lowMidChanges[2], lowMidChanges[3] },
                                  { highChanges[0], highChanges[1] } };
    // Only the lanes of existing channels feed the meters; a lane that copies another may hold an
    // old gain change.
    const int numChannels = hasSecond ? 2 : 1;

    // Worked example: a meter at -3 dB with channel changes 2 and -4 ends at -4, because only a
    // larger magnitude replaces it.
    for (size_t band = 0; band < 3; ++band)
        for (int channel = 0; channel < numChannels; ++channel)
            if (std::fabs (changes[band][channel]) > std::fabs (gainChangesDb[band]))
                gainChangesDb[band] = changes[band][channel];
}

// largestInput and largestOutput are reset to zero on load, so these peaks cover only the samples
// since the last load.
void qfsp_multiband_updown_pair::raiseLevelMeters (std::array<float, 3>& inputLevels, std::array<float, 3>& outputLevels) const
{
    alignas (16) Lanes lowMidIn, lowMidOut, highIn, highOut;
    lowMid.largestInput.store (lowMidIn.data());
    lowMid.largestOutput.store (lowMidOut.data());
    high.largestInput.store (highIn.data());
    high.largestOutput.store (highOut.data());

    const auto raise = [] (float& meter, float level) { meter = meter < level ? level : meter; };
    const int numChannels = hasSecond ? 2 : 1;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto lane = static_cast<size_t> (channel);
        raise (inputLevels[0], lowMidIn[lane]);
        // Lane + 2 holds the same channel's mid band; lane holds its low or high band.
        raise (inputLevels[1], lowMidIn[lane + 2]);
        raise (inputLevels[2], highIn[lane]);
        raise (outputLevels[0], lowMidOut[lane]);
        raise (outputLevels[1], lowMidOut[lane + 2]);
        raise (outputLevels[2], highOut[lane]);
    }
}

// Loads both coefficients and state; store writes back only the state, because processing never
// changes the coefficients.
void qfsp_multiband_updown_pair::Sections::load (const std::array<const qfsp_filter_rbj*, 4>& filters)
{
    b0 = gather (filters, &qfsp_filter_rbj::b0);
    b1 = gather (filters, &qfsp_filter_rbj::b1);
    b2 = gather (filters, &qfsp_filter_rbj::b2);
    a1 = gather (filters, &qfsp_filter_rbj::a1);
    a2 = gather (filters, &qfsp_filter_rbj::a2);
    x1 = gather (filters, &qfsp_filter_rbj::x1);
    x2 = gather (filters, &qfsp_filter_rbj::x2);
    y1 = gather (filters, &qfsp_filter_rbj::y1);
    y2 = gather (filters, &qfsp_filter_rbj::y2);
    denormalOffset = gather (filters, &qfsp_filter_rbj::denormalOffset);
}

// Coefficients are not written back; the processors' filters keep their own.
void qfsp_multiband_updown_pair::Sections::store (const std::array<qfsp_filter_rbj*, 4>& filters,
                                                  const LaneSources& sources) const
{
    scatter (x1, filters, sources, &qfsp_filter_rbj::x1);
    scatter (x2, filters, sources, &qfsp_filter_rbj::x2);
    scatter (y1, filters, sources, &qfsp_filter_rbj::y1);
    scatter (y2, filters, sources, &qfsp_filter_rbj::y2);
    scatter (denormalOffset, filters, sources, &qfsp_filter_rbj::denormalOffset);
}

// qfsp_filter_rbj::processSample in every lane.
qfsp_float4 qfsp_multiband_updown_pair::Sections::process (qfsp_float4 x)
{
    return qfsp_biquad_step (x, b0, b1, b2, a1, a2, x1, x2, y1, y2, denormalOffset);
}

// lastGainDb and lastGain are not reset here; the cache stays valid because a lookup matches on
// the exact dB value.
void qfsp_multiband_updown_pair::Bands::load (const std::array<const qfsp_updown_band_compressor*, 4>& bands)
{
    envelope = gather (bands, &qfsp_updown_band_compressor::envelope);
    inputLevel = gather (bands, &qfsp_updown_band_compressor::inputLevel);
    gainChangeDb = { bands[0]->gainChangeDb, bands[1]->gainChangeDb, bands[2]->gainChangeDb, bands[3]->gainChangeDb };
    outputLevel = gather (bands, &qfsp_updown_band_compressor::outputLevel);
    // Peak meters start at zero on every load.
    largestInput = qfsp_float4::broadcast (0.0f);
    largestOutput = qfsp_float4::broadcast (0.0f);
}

void qfsp_multiband_updown_pair::Bands::store (const std::array<qfsp_updown_band_compressor*, 4>& bands,
                                               const LaneSources& sources) const
{
    scatter (envelope, bands, sources, &qfsp_updown_band_compressor::envelope);
    scatter (inputLevel, bands, sources, &qfsp_updown_band_compressor::inputLevel);
    scatter (gainChangeDb, bands, sources, &qfsp_updown_band_compressor::gainChangeDb);
    scatter (outputLevel, bands, sources, &qfsp_updown_band_compressor::outputLevel);
}

// qfsp_updown_band_compressor::processSample in every lane.
qfsp_float4 qfsp_multiband_updown_pair::Bands::process (qfsp_float4 x, const BandSettings& settings, const LaneSources& sources)
{
    // Follows the scalar band compressor step by step (input gain, absolute value, envelope, gain,
    // output gain) so that each lane rounds the same way.
    const auto in = x * settings.inputGain;
    const auto a = in.abs();
    inputLevel = a;
    largestInput = qfsp_float4::max (a, largestInput);

    // Per lane, the attack coefficient is chosen when the input is above the envelope and the
    // release coefficient otherwise, as in the scalar ternary.
    const auto rising = qfsp_float4::greaterThan (a, envelope);
    envelope = envelope + ((a - envelope) * qfsp_float4::select (rising, settings.attackCoef, settings.releaseCoef));

    // The gain curve needs log10 and pow per lane, so the envelopes are spilled to scalars.
    alignas (16) Lanes envelopes;
    envelope.store (envelopes.data());

    // Gain times input first, then output gain: the same multiplication order as the scalar code.
    const auto y = (gainsFor (envelopes, settings, sources) * in) * settings.outputGain;
    outputLevel = y.abs();
    largestOutput = qfsp_float4::max (outputLevel, largestOutput);
    return y;
}

// A lane that copies another reuses that lane's gain instead of evaluating log10 and pow again.
qfsp_float4 qfsp_multiband_updown_pair::Bands::gainsFor (const Lanes& envelopes, const BandSettings& settings,
                                                         const LaneSources& sources)
{
    // Kept in registers: a vector read back from four separate stores would stall.
    const auto g0 = gainOfLane (0, envelopes[0], settings);
    const auto g1 = sources[1] == 1 ? gainOfLane (1, envelopes[1], settings) : g0;
    const auto g2 = sources[2] == 2 ? gainOfLane (2, envelopes[2], settings) : sources[2] == 1 ? g1 : g0;
    // For example, sources {0, 0, 2, 2} compute lanes 0 and 2 only; lane 1 takes g0 and lane 3
    // takes g2.
    const auto g3 = sources[3] == 3 ? gainOfLane (3, envelopes[3], settings) : sources[3] == 2 ? g2 : sources[3] == 1 ? g1 : g0;
    return qfsp_float4::of (g0, g1, g2, g3);
}

float qfsp_multiband_updown_pair::Bands::gainOfLane (size_t lane, float laneEnvelope, const BandSettings& settings)
{
    // Worked example: a silent envelope reads -100 dB, so with a -30 dB threshold over is -70.
    // With upRatio 4 and all amounts 1 the upward slope is 0.75, giving a 52.5 dB lift.
    const float over = qfsp_updown_band_compressor::levelDbOf (laneEnvelope) - settings.thresholdDb[lane];
    const float gainDb = (-over) * ((over > 0.0f) ? settings.downwardSlope[lane] : settings.upwardSlope[lane]);
    gainChangeDb[lane] = gainDb;

    // A silent band keeps producing the same gainDb, so pow is skipped. The initial 0 dB / 1.0
    // pair equals gainOf(0), which keeps the cache consistent from the start.
    if (gainDb != lastGainDb[lane])
    {
        lastGainDb[lane] = gainDb;
        lastGain[lane] = qfsp_updown_band_compressor::gainOf (gainDb);
    }

    return lastGain[lane];
}
