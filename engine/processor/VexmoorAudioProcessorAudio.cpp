#include "engine/processor/VexmoorAudioProcessor.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int historyLength = 300;
constexpr float sidechainPresenceThreshold = 1.0e-6f;

// The bands see Time as a scale of their attack and release times: 0.1 at 0, 1 at the
// middle, 8 at full travel.
float timeScaleFor (float time) noexcept
{
    const auto t = juce::jlimit (0.0f, 1.0f, time);
    const auto scale = t < 0.5f ? t * 1.8f + 0.1f : (t - 0.5f) * 14.0f + 1.0f;
    return juce::jlimit (0.01f, 10.0f, scale);
}

// The index of the first of the samples whose magnitude is above the sidechain's presence
// threshold, or their count when there is none.
int firstSampleAboveThreshold (const float* samples, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        if (std::abs (samples[i]) > sidechainPresenceThreshold)
            return i;

    return count;
}

template <typename History>
void appendKeepingLength (History& history, float value)
{
    history.add (value);

    while (history.size() > historyLength)
        history.remove (0);
}
} // namespace

// Host thread, while the host does not process.
bool VexmoorAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto in = layouts.getMainInputChannelSet();
    const auto out = layouts.getMainOutputChannelSet();

    if (in.isDisabled() || out.isDisabled())
        return false;

    // The per-block working set holds at most this many channels.
    if (in.size() > maxMainChannels || out.size() > maxMainChannels)
        return false;

    if (in != out && ! (in == juce::AudioChannelSet::mono() && out == juce::AudioChannelSet::stereo()))
        return false;

    const auto sidechain = layouts.getChannelSet (true, 1);
    return sidechain.isDisabled() || sidechain == juce::AudioChannelSet::mono() || sidechain == juce::AudioChannelSet::stereo();
}

// Host thread, while the host does not process.
void VexmoorAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // A rate of zero or less would put NaN coefficients into the filters: the processors
    // then keep the coefficients they have.
    const auto rateIsUsable = sampleRate > 0.0 && std::isfinite (sampleRate);

    if (rateIsUsable)
    {
        setRateAndBufferSizeDetails (sampleRate, maximumExpectedSamplesPerBlock);
        preparedSampleRate.store (sampleRate);
    }

    bandProcessors.resize (static_cast<size_t> (juce::jmin (getMainBusNumInputChannels(), maxMainChannels)));
    channelPairs.resize ((bandProcessors.size() + 1) / 2);

    for (auto& processor : bandProcessors)
    {
        if (rateIsUsable)
            processor.setSampleRate (static_cast<float> (sampleRate));

        processor.reset();
    }

    samplesPerHistoryPoint = rateIsUsable ? juce::jmax (1, static_cast<int> (sampleRate * 5.0 / 300.0)) : 1;

    if (inputLevelHistory.size() < historyLength)
    {
        while (inputLevelHistory.size() < historyLength)
            inputLevelHistory.add (0.0f);

        while (outputLevelHistory.size() < historyLength)
            outputLevelHistory.add (0.0f);
    }

    const auto rampLength = [sampleRate, rateIsUsable] (double seconds)
    { return rateIsUsable ? static_cast<int> (std::floor (sampleRate * seconds)) : 0; };

    restartSmoothersAndDucker (rampLength (0.05), rampLength (0.02));
}

// The audio thread (a plug-in format's reset) or a host thread while the host does not
// process. Clears what prepareToPlay clears, at the prepared rate, without allocating.
void VexmoorAudioProcessor::reset()
{
    for (auto& processor : bandProcessors)
    {
        // At its own rate this clears the filter states and keeps the coefficients.
        processor.setSampleRate (processor.sampleRate);
        processor.reset();
    }

    restartSmoothersAndDucker (bypassSmoother.getStepsToTarget(), parameterSmoothers.front().getStepsToTarget());
}

// Host thread while the host does not process, or the audio thread from reset.
void VexmoorAudioProcessor::restartSmoothersAndDucker (int bypassRampLength, int parameterRampLength) noexcept
{
    historySampleCounter = 0;
    bypassSmoother.reset (bypassRampLength, bypassValue.load (std::memory_order_relaxed));

    duckerEnvelope = 0.0f;
    sidechainHeard = false;
    updateSidechainCoefficients();

    for (size_t k = 0; k < parameterSmoothers.size(); ++k)
        parameterSmoothers[k].reset (parameterRampLength, parameterValues[k].load (std::memory_order_relaxed));
}

float VexmoorAudioProcessor::SidechainInput::peakAt (int sample) const noexcept
{
    const auto l = std::abs (left[sample]);
    return right != nullptr ? juce::jmax (l, std::abs (right[sample])) : l;
}

float VexmoorAudioProcessor::SidechainInput::listenAt (int sample) const noexcept
{
    return right != nullptr ? 0.5f * (left[sample] + right[sample]) : left[sample];
}

// Audio thread. The sidechain counts from the first sample at which its first or second
// channel rises above the presence threshold, and from then on at every sample, silent
// blocks included, until it is forgotten: drums are digitally silent between hits, and the
// ducker has to release through that silence whatever the host's block size. Before that
// sample the block is processed as without a sidechain.
VexmoorAudioProcessor::SidechainInput VexmoorAudioProcessor::findPresentSidechain (juce::AudioBuffer<float>& buffer) noexcept
{
    const auto bus = getBusCount (true) < 2 ? juce::AudioBuffer<float>() : getBusBuffer (buffer, true, 1);
    const auto numChannels = juce::jmin (bus.getNumChannels(), 2);

    if (numChannels < 1)
    {
        sidechainHeard = false;
        return {};
    }

    auto firstSample = 0;

    // Searched only until heard; each channel up to the earliest sample found so far.
    if (! sidechainHeard)
    {
        firstSample = bus.getNumSamples();

        for (int channel = 0; channel < numChannels; ++channel)
            firstSample = firstSampleAboveThreshold (bus.getReadPointer (channel), firstSample);

        sidechainHeard = firstSample < bus.getNumSamples();
    }

    if (! sidechainHeard)
        return {};

    return { bus.getReadPointer (0), numChannels > 1 ? bus.getReadPointer (1) : nullptr, firstSample };
}

// Audio thread, whenever the smoothed values may have moved. The first channel's processor
// carries the parameters of all of them through the block. Time constants and gains are
// recomputed only when their smoothed input moved: the same input gives the same bits.
void VexmoorAudioProcessor::setBandParameters (const std::array<float, numSmoothedParameters>& smoothed) noexcept
{
    const auto depth = juce::jlimit (0.0f, 1.0f, smoothed[slotDepth]);
    const auto down = juce::jlimit (0.0f, 1.0f, smoothed[slotDownAmount]);
    const auto up = juce::jlimit (0.0f, 1.0f, smoothed[slotUpAmount]);
    const auto scale = timeScaleFor (smoothed[slotTime]);
    const std::array<float, 3> thresholds { smoothed[slotLowThreshold], smoothed[slotMidThreshold], smoothed[slotHighThreshold] };

    auto& processor = bandProcessors.front();
    const std::array<qfsp_updown_band_compressor*, 3> bands { &processor.lowBand, &processor.midBand, &processor.highBand };

    for (size_t b = 0; b < bands.size(); ++b)
    {
        auto& band = *bands[b];
        band.amount = depth;

        if (band.timeScale != scale)
        {
            band.timeScale = scale;
            band.updateTimeConstants();
        }

        band.downAmount = down;
        band.upAmount = up;
        band.thresholdDb = thresholds[b];
    }

    processor.inputGain = inputGain (smoothed[slotInputGain]);
    processor.outputGain = outputGain (smoothed[slotOutputGain]);
    processor.lowGain = juce::jlimit (0.0f, 4.0f, lowLevelGain (smoothed[slotLowLevel]));
    processor.midGain = juce::jlimit (0.0f, 4.0f, midLevelGain (smoothed[slotMidLevel]));
    processor.highGain = juce::jlimit (0.0f, 4.0f, highLevelGain (smoothed[slotHighLevel]));
}

// Audio thread, after a block: the other channels' processors take over the parameters the
// first one carried, as if they had been set on each.
void VexmoorAudioProcessor::shareBandParameters (int numChannels) noexcept
{
    const auto& first = bandProcessors.front();

    for (int channel = 1; channel < numChannels; ++channel)
        bandProcessors[static_cast<size_t> (channel)].copyParametersFrom (first);
}

// Audio thread.
float VexmoorAudioProcessor::duckerGainFor (float sidechainLevel, float attack, float release, float thresholdDb) noexcept
{
    duckerEnvelope += (sidechainLevel - duckerEnvelope) * (sidechainLevel > duckerEnvelope ? attack : release);

    const auto envelopeDb = duckerEnvelope < 1.0e-5f ? -100.0f : 20.0f * std::log10 (duckerEnvelope);
    const auto over = envelopeDb - thresholdDb;
    const auto gainDb = over > 0.0f ? (-over) * (1.0f - 1.0f / duckerRatio) : 0.0f;

    return duckerGain (gainDb);
}

// Audio thread, per sample: the dry samples for the bypass crossfade, and the input meter's peak.
void VexmoorAudioProcessor::keepDryAndInputPeak (const ChannelPointers& channels, int numIn, int i, DrySamples& dry) noexcept
{
    float inPeak = 0.0f;

    for (int c = 0; c < numIn; ++c)
    {
        dry[static_cast<size_t> (c)] = channels[static_cast<size_t> (c)][i];
        inPeak = juce::jmax (inPeak, std::abs (dry[static_cast<size_t> (c)]));
    }

    inputPeak = juce::jmax (inputPeak, inPeak);
}

// Audio thread, per sample: while bypass is on or fading, the dry signal takes its share.
void VexmoorAudioProcessor::crossfadeBypass (const ChannelPointers& channels, int numIn, int i, const DrySamples& dry) noexcept
{
    const auto dryShare = bypassSmoother.getNextValue();

    if (dryShare > 1.0e-4f)
        for (int c = 0; c < numIn; ++c)
        {
            auto& sample = channels[static_cast<size_t> (c)][i];
            sample = (dryShare * dry[static_cast<size_t> (c)]) + ((1.0f - dryShare) * sample);
        }
}

// Audio thread, per sample, with a sidechain present.
void VexmoorAudioProcessor::duck (const ChannelPointers& channels, int numIn, int i, const SidechainInput& sidechain,
                                  const DuckerSettings& ducker) noexcept
{
    const auto gain = duckerGainFor (sidechain.peakAt (i), ducker.attack, ducker.release, ducker.thresholdDb);

    for (int c = 0; c < numIn; ++c)
        channels[static_cast<size_t> (c)][i] *= gain;
}

// Audio thread, per sample: the output meter's peak, and a history point when one is due.
void VexmoorAudioProcessor::trackOutputPeak (const ChannelPointers& channels, int numIn, int i) noexcept
{
    float outPeak = 0.0f;

    for (int c = 0; c < numIn; ++c)
        outPeak = juce::jmax (outPeak, std::abs (channels[static_cast<size_t> (c)][i]));

    outputPeak = juce::jmax (outputPeak, outPeak);

    if (++historySampleCounter >= samplesPerHistoryPoint)
        advanceLevelHistories();
}

// Audio thread, after the block was processed: from the sample at which the sidechain
// counts, the main channels play it.
void VexmoorAudioProcessor::replaceWithSidechain (const ChannelPointers& channels, int numIn, int numSamples,
                                                  const SidechainInput& sidechain) noexcept
{
    for (int i = sidechain.firstSample; i < numSamples; ++i)
    {
        const auto value = sidechain.listenAt (i);

        for (int c = 0; c < numIn; ++c)
            channels[static_cast<size_t> (c)][i] = value;
    }
}

// Audio thread, once per block: the editor's timer reads these.
void VexmoorAudioProcessor::publishBandMeters (const BandValues& inputLevels, const BandValues& gainChanges,
                                               const BandValues& outputLevels) noexcept
{
    for (size_t b = 0; b < 3; ++b)
    {
        bandInputLevel[b].store (inputLevels[b], std::memory_order_relaxed);
        bandGainChangeDb[b].store (gainChanges[b], std::memory_order_relaxed);
        bandOutputLevel[b].store (outputLevels[b], std::memory_order_relaxed);
    }
}

// Audio thread. Each history takes its own lock for every single operation.
void VexmoorAudioProcessor::advanceLevelHistories() noexcept
{
    appendKeepingLength (inputLevelHistory, inputPeak);
    appendKeepingLength (outputLevelHistory, outputPeak);

    inputPeak = 0.0f;
    outputPeak = 0.0f;
    historySampleCounter = 0;
}

// Audio thread.
void VexmoorAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const juce::ScopedNoDenormals noDenormals;

    // Channels beyond the prepared processors (a layout change without a new prepare)
    // pass through untouched.
    const auto numIn =
        juce::jmin (getMainBusNumInputChannels(), buffer.getNumChannels(), static_cast<int> (bandProcessors.size()));
    const auto numSamples = buffer.getNumSamples();

    ChannelPointers channels {};

    for (int c = 0; c < numIn; ++c)
        channels[static_cast<size_t> (c)] = buffer.getWritePointer (c);

    // Taken before the switch is read: an off and on again since the last block still forgets.
    const auto forgetSidechain = sidechainSwitchedOff.exchange (false, std::memory_order_acquire);
    const auto external = sidechainExternal.load (std::memory_order_relaxed);

    if (forgetSidechain || ! external)
        sidechainHeard = false;

    const auto sidechain = external ? findPresentSidechain (buffer) : SidechainInput {};
    // The ducker acts from the sample at which the sidechain counts.
    const auto duckFrom = sidechain.isPresent() ? sidechain.firstSample : numSamples;
    const DuckerSettings ducker { duckerAttack.load (std::memory_order_relaxed), duckerRelease.load (std::memory_order_relaxed),
                                  duckerThresholdDb.load (std::memory_order_relaxed) };

    BandValues inputLevels {}, gainChanges {}, outputLevels {};
    DrySamples dry {};
    std::array<float, numSmoothedParameters> smoothed {};

    // Channels go through the processors two by two; an odd last channel goes alone.
    const auto numPairs = (numIn + 1) / 2;
    const auto secondOf = [&] (int pair)
    { return 2 * pair + 1 < numIn ? &bandProcessors[static_cast<size_t> (2 * pair + 1)] : nullptr; };

    for (int p = 0; p < numPairs; ++p)
        channelPairs[static_cast<size_t> (p)].load (bandProcessors[static_cast<size_t> (2 * p)], secondOf (p));

    // At rest every smoother would return its target for the whole block; a retarget
    // arriving from another thread meanwhile then starts its ramp with the next block.
    const auto settled = std::all_of (parameterSmoothers.begin(), parameterSmoothers.end(),
                                      [] (const auto& smoother) { return smoother.isSettled(); });

    if (settled)
        for (size_t k = 0; k < smoothed.size(); ++k)
            smoothed[k] = parameterSmoothers[k].getTargetValue();

    qfsp_multiband_updown_pair::Settings settings;

    for (int i = 0; i < numSamples; ++i)
    {
        if (! settled)
            for (size_t k = 0; k < smoothed.size(); ++k)
                smoothed[k] = parameterSmoothers[k].getNextValue();

        if (numIn > 0 && (i == 0 || ! settled))
        {
            setBandParameters (smoothed);
            settings.setFrom (bandProcessors.front());
        }

        keepDryAndInputPeak (channels, numIn, i, dry);

        for (int p = 0; p < numPairs; ++p)
        {
            float unusedSecond = 0.0f;
            auto& first = channels[static_cast<size_t> (2 * p)][i];
            auto& second = 2 * p + 1 < numIn ? channels[static_cast<size_t> (2 * p + 1)][i] : unusedSecond;
            channelPairs[static_cast<size_t> (p)].processSample (first, second, settings, gainChanges);
        }

        crossfadeBypass (channels, numIn, i, dry);

        if (i >= duckFrom)
            duck (channels, numIn, i, sidechain, ducker);

        trackOutputPeak (channels, numIn, i);
    }

    for (int p = 0; p < numPairs; ++p)
    {
        const auto& pair = channelPairs[static_cast<size_t> (p)];
        pair.raiseLevelMeters (inputLevels, outputLevels);
        pair.store (bandProcessors[static_cast<size_t> (2 * p)], secondOf (p));
    }

    if (numIn > 0)
        shareBandParameters (numIn);

    if (sidechainListen.load (std::memory_order_relaxed) && sidechain.isPresent())
        replaceWithSidechain (channels, numIn, numSamples, sidechain);

    // Last, so that a sidechain sharing the second buffer channel has been read by now.
    if (getMainBusNumInputChannels() == 1 && getMainBusNumOutputChannels() == 2 && buffer.getNumChannels() > 1)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);

    publishBandMeters (inputLevels, gainChanges, outputLevels);
}
