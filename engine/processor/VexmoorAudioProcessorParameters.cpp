/*
 * Routes each parameter change into the audio-side state. parameterChanged finds the table row by
 * comparing IDs, while takeParameterValue uses the parameter index. Both pass a value in the
 * parameter's own units to applyParameterValue, which acts on the row's target: it stores a raw
 * value and retargets its smoother, sets a sidechain flag, or sets bypass.
 * updateSidechainCoefficients derives the ducker's attack, release and threshold from Time and
 * Depth.
 */
#include "engine/processor/VexmoorAudioProcessor.h"

#include <cmath>

void VexmoorAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    int row = 0;

    // An unknown ID leaves row at numParameters, which applyParameterValue ignores.
    while (row < numParameters && parameterID != parameterIdTable[static_cast<size_t> (row)].id)
        ++row;

    applyParameterValue (row, newValue);
}

void VexmoorAudioProcessor::applyParameterValue (int row, float newValue)
{
    if (row < 0 || row >= numParameters)
        return;

    const auto& spec = parameterSpecs[static_cast<size_t> (row)];

    switch (spec.target)
    {
        case ParameterTarget::smoother:
        case ParameterTarget::smootherAndDucker:
        {
            // The divisor turns display units into the raw value the smoothers carry: a divisor of
            // 100 maps 50 to 0.5.
            const auto raw = newValue / spec.divisor;
            parameterValues[static_cast<size_t> (spec.slot)].store (raw, std::memory_order_relaxed);
            parameterSmoothers[static_cast<size_t> (spec.slot)].setTargetValue (raw);

            if (spec.target == ParameterTarget::smootherAndDucker)
                updateSidechainCoefficients();

            break;
        }
        case ParameterTarget::sidechainExternal:
        {
            const auto on = newValue > 0.5f;
            sidechainExternal.store (on, std::memory_order_relaxed);

            // After the switch, so that the audio thread taking this sees the switch as well.
            if (! on)
                sidechainSwitchedOff.store (true, std::memory_order_release);

            break;
        }
        case ParameterTarget::sidechainListen: sidechainListen.store (newValue > 0.5f, std::memory_order_relaxed); break;
        case ParameterTarget::bypass:
        {
            // Snapped to 0 or 1, so the smoother crossfades fully between processed and dry.
            const auto bypass = newValue > 0.5f ? 1.0f : 0.0f;
            bypassValue.store (bypass, std::memory_order_relaxed);
            bypassSmoother.setTargetValue (bypass);
            break;
        }
    }
}

// The same values the parameter tree's listener call hands over, without its locks.
void VexmoorAudioProcessor::takeParameterValue (const juce::RangedAudioParameter& parameter)
{
    // The parameters are created in table order, so the index is the row: no lookup by name
    // on the audio thread.
    applyParameterValue (parameter.getParameterIndex(), parameter.convertFrom0to1 (parameter.getValue()));
}

void VexmoorAudioProcessor::updateSidechainCoefficients()
{
    const auto sr = static_cast<float> (preparedSampleRate.load());

    // Before a usable prepare the rate is 0 and the coefficients keep their values;
    // restartSmoothersAndDucker recomputes them at prepare.
    if (! (sr > 0.0f))
        return;

    const auto t = parameterValues[slotTime].load (std::memory_order_relaxed);
    const auto d = parameterValues[slotDepth].load (std::memory_order_relaxed);

    // A one-pole coefficient covering about 89% of a step in (t*9+1) ms: 1 ms at Time 0, 10 ms at
    // full; at 48 kHz and Time 0 it is about 0.0448. Release spans 20 to 200 ms.
    duckerAttack.store (1.0f - std::exp (-2.2f / ((t * 9.0f + 1.0f) * sr * 0.001f)), std::memory_order_relaxed);
    duckerRelease.store (1.0f - std::exp (-2.2f / ((t * 180.0f + 20.0f) * sr * 0.001f)), std::memory_order_relaxed);
    // Threshold runs from -12 dB at Depth 0 to -48 dB at full Depth.
    duckerThresholdDb.store (-12.0f - d * 36.0f, std::memory_order_relaxed);
}
