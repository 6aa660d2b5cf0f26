/*
 * Runs the plug-in's signal path sample by sample from the shadowed processor's raw parameter
 * atomics. prepare builds one multiband processor per main input channel and starts every smoother
 * at the current value; each process call retargets the smoothers once, then per sample recomputes
 * gains and time constants, applies bypass mixing, sidechain ducking and meter collection, and
 * finally sidechain listen and mono-to-stereo copying. The parameter listener only clears
 * sidechainHeard when "Sidechain Ext" turns off.
 */
#include "tests/support/ReferenceBlockProcessor.h"

#include <cmath>
#include <vector>

ReferenceBlockProcessor::ReferenceBlockProcessor (VexmoorAudioProcessor& shadowedProcessor)
    : source (shadowedProcessor)
{
    // Registered here and removed in the destructor, so the listener never outlives this object.
    source.parameters.addParameterListener ("Sidechain Ext", this);
}

ReferenceBlockProcessor::~ReferenceBlockProcessor() { source.parameters.removeParameterListener ("Sidechain Ext", this); }

void ReferenceBlockProcessor::parameterChanged (const juce::String&, float newValue)
{
    // A value at or below 0.5 means the switch is off; turning it on leaves the flag alone, so the
    // sidechain must be heard again.
    if (newValue <= 0.5f)
        sidechainHeard = false;
}

void ReferenceBlockProcessor::prepare (double sampleRate)
{
    // One processor per main input channel, so process indexes them by channel number.
    processors.assign (static_cast<size_t> (source.getMainBusNumInputChannels()), {});

    for (auto& processor : processors)
    {
        processor.setSampleRate (static_cast<float> (sampleRate));
        processor.reset();
    }

    // The bypass ramp lasts 50 ms, 2400 samples at 48 kHz, and the parameter ramps 20 ms, 960
    // samples; both start at the current values so the first block does not ramp.
    bypass.reset (static_cast<int> (std::floor (sampleRate * 0.05)), source.bypassValue.load());
    duckerEnvelope = 0.0f;
    sidechainHeard = false;

    for (size_t k = 0; k < smoothers.size(); ++k)
        smoothers[k].reset (static_cast<int> (std::floor (sampleRate * 0.02)), source.parameterValues[k].load());
}

void ReferenceBlockProcessor::followParameters()
{
    // Targets are set once per block; the smoothers then move toward them sample by sample inside
    // process.
    for (size_t k = 0; k < smoothers.size(); ++k)
        smoothers[k].setTargetValue (source.parameterValues[k].load());

    bypass.setTargetValue (source.bypassValue.load());
}

void ReferenceBlockProcessor::process (juce::AudioBuffer<float>& buffer)
{
    followParameters();

    const auto numIn = source.getMainBusNumInputChannels();
    const auto numSamples = buffer.getNumSamples();

    const float* sidechainLeft = nullptr;
    const float* sidechainRight = nullptr;

    // The sidechain is read only when external sidechain is on and a second input bus exists.
    if (source.sidechainExternal.load() && source.getBusCount (true) > 1)
    {
        const auto bus = source.getBusBuffer (buffer, true, 1);
        // A bus with no channels clears the flag, so a disabled bus must be heard again once it
        // returns.
        sidechainHeard = sidechainHeard && bus.getNumChannels() > 0;

        if (bus.getNumChannels() > 0)
        {
            sidechainLeft = bus.getReadPointer (0);
            sidechainRight = bus.getNumChannels() > 1 ? bus.getReadPointer (1) : nullptr;
        }
    }

    // Whether the sidechain counts at each sample: from its first sample above 1e-6 on.
    std::vector<bool> heardAt (static_cast<size_t> (numSamples), false);
    bandInputLevel = bandGainChangeDb = bandOutputLevel = {};

    for (int i = 0; i < numSamples; ++i)
    {
        std::array<float, numSmoothedParameters> v {};

        for (size_t k = 0; k < v.size(); ++k)
            v[k] = smoothers[k].getNextValue();

        // Decibels to linear gain: -6 dB gives about 0.501 and +12 dB gives about 3.98, just under
        // the clamp to 4 below.
        auto gL = std::pow (10.0f, v[slotLowLevel] * 0.05f);
        auto gM = std::pow (10.0f, v[slotMidLevel] * 0.05f);
        auto gH = std::pow (10.0f, v[slotHighLevel] * 0.05f);

        if (numIn > 0)
        {
            const auto depth = juce::jlimit (0.0f, 1.0f, v[slotDepth]);
            const auto t = juce::jlimit (0.0f, 1.0f, v[slotTime]);
            const auto down = juce::jlimit (0.0f, 1.0f, v[slotDownAmount]);
            const auto up = juce::jlimit (0.0f, 1.0f, v[slotUpAmount]);
            const auto gIn = std::pow (10.0f, v[slotInputGain] * 0.05f);
            const auto gOut = std::pow (10.0f, v[slotOutputGain] * 0.05f);
            gL = juce::jlimit (0.0f, 4.0f, gL);
            gM = juce::jlimit (0.0f, 4.0f, gM);
            gH = juce::jlimit (0.0f, 4.0f, gH);
            // Two linear pieces that meet at t = 0.5: t = 0 gives 0.1, t = 0.5 gives 1.0, t = 1
            // gives 8.0.
            auto s = t < 0.5f ? t * 1.8f + 0.1f : (t - 0.5f) * 14.0f + 1.0f;
            s = juce::jlimit (0.01f, 10.0f, s);

            for (auto& p : processors)
            {
                p.lowBand.amount = p.midBand.amount = p.highBand.amount = depth;

                for (auto* band : { &p.lowBand, &p.midBand, &p.highBand })
                {
                    band->timeScale = s;
                    // Recomputed at every sample for every band, which is the straightforward
                    // evaluation this reference stands for.
                    band->updateTimeConstants();
                }

                p.lowBand.downAmount = p.midBand.downAmount = p.highBand.downAmount = down;
                p.lowBand.upAmount = p.midBand.upAmount = p.highBand.upAmount = up;
                p.inputGain = gIn;
                p.outputGain = gOut;
                p.lowGain = gL;
                p.midGain = gM;
                p.highGain = gH;
                p.lowBand.thresholdDb = v[slotLowThreshold];
                p.midBand.thresholdDb = v[slotMidThreshold];
                p.highBand.thresholdDb = v[slotHighThreshold];
            }
        }

        std::array<float, VexmoorAudioProcessor::maxMainChannels> dry {};

        for (int c = 0; c < numIn; ++c)
        {
            // The input is kept before processing so the bypass mix can blend it back in.
            dry[static_cast<size_t> (c)] = buffer.getSample (c, i);
            buffer.setSample (c, i, processors[static_cast<size_t> (c)].processSample (buffer.getSample (c, i)));
        }

        const auto r = bypass.getNextValue();

        // r = 1 is fully dry; at r = 0.25 the output is 0.25 dry plus 0.75 processed, and below
        // 1e-4 the processed sample is left as is.
        if (r > 1.0e-4f)
            for (int c = 0; c < numIn; ++c)
                buffer.setSample (c, i, (r * dry[static_cast<size_t> (c)]) + ((1.0f - r) * buffer.getSample (c, i)));

        if (sidechainLeft != nullptr)
            sidechainHeard = sidechainHeard || std::abs (sidechainLeft[i]) > 1.0e-6f ||
                             (sidechainRight != nullptr && std::abs (sidechainRight[i]) > 1.0e-6f);

        heardAt[static_cast<size_t> (i)] = sidechainHeard && sidechainLeft != nullptr;

        if (heardAt[static_cast<size_t> (i)])
        {
            // The envelope follows the louder sidechain channel, with the attack coefficient when
            // rising and release when falling.
            auto k = std::abs (sidechainLeft[i]);

            if (sidechainRight != nullptr)
                k = juce::jmax (k, std::abs (sidechainRight[i]));

            duckerEnvelope +=
                (k - duckerEnvelope) * (k > duckerEnvelope ? source.duckerAttack.load() : source.duckerRelease.load());
            const auto envDb = duckerEnvelope < 1.0e-5f ? -100.0f : 20.0f * std::log10 (duckerEnvelope);
            const auto over = envDb - source.duckerThresholdDb.load();
            // Example: threshold -20 dB, envelope -10 dB, ratio 4 gives over 10 and -7.5 dB, a
            // gain of about 0.42; the duck applies after the bypass mix.
            const auto gainDb = over > 0.0f ? (-over) * (1.0f - 1.0f / source.duckerRatio) : 0.0f;
            const auto g = std::pow (10.0f, gainDb * 0.05f);

            for (int c = 0; c < numIn; ++c)
                buffer.setSample (c, i, buffer.getSample (c, i) * g);
        }

        for (const auto& p : processors)
        {
            const qfsp_updown_band_compressor* bands[] = { &p.lowBand, &p.midBand, &p.highBand };

            for (size_t b = 0; b < 3; ++b)
            {
                // Across all channels and samples of the block, levels keep their maximum and gain
                // change keeps the value of largest magnitude with its sign.
                bandInputLevel[b] = juce::jmax (bandInputLevel[b], bands[b]->inputLevel);
                bandOutputLevel[b] = juce::jmax (bandOutputLevel[b], bands[b]->outputLevel);

                if (std::abs (bands[b]->gainChangeDb) > std::abs (bandGainChangeDb[b]))
                    bandGainChangeDb[b] = bands[b]->gainChangeDb;
            }
        }
    }

    // Runs after the main loop, replacing the main channels at every heard sample with the
    // sidechain, averaged when it has two channels.
    if (source.sidechainListen.load())
        for (int i = 0; i < numSamples; ++i)
            if (heardAt[static_cast<size_t> (i)])
                for (int c = 0; c < numIn; ++c)
                    buffer.setSample (
                        c, i, sidechainRight != nullptr ? 0.5f * (sidechainLeft[i] + sidechainRight[i]) : sidechainLeft[i]);

    // A mono input feeding stereo output copies the processed left channel into channel 1.
    if (numIn == 1 && source.getMainBusNumOutputChannels() == 2)
        buffer.copyFrom (1, 0, buffer, 0, 0, numSamples);
}
