/*
 * Maps parameter changes onto smoothers and flags. A change found by ID or by index goes through
 * applyParameterValue, which stores the converted value that prepareToPlay reads back and sets the
 * smoother target. Depth and time also refresh the sidechain envelope coefficients.
 */
#include "engine/VexmoorAudioProcessor.h"

#include <cmath>

void VexmoorAudioProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    int row = 0;

    // An ID not in the table leaves row at numParameters.
    while (row < numParameters && parameterID != parameterIdTable[static_cast<size_t> (row)].id)
        ++row;

    applyParameterValue (row, newValue);
}

void VexmoorAudioProcessor::applyParameterValue (int row, float newValue)
{
    // Table rows map onto smoother slots; percentages become fractions.
    const auto setSmoothed = [this] (SmootherSlot slot, float raw)
    {
        // Stored before the coefficient update below, which reads parameterValues and not the
        // smoother.
        parameterValues[slot].store (raw, std::memory_order_relaxed);
        parameterSmoothers[slot].setTargetValue (raw);
    };

    switch (row)
    {
        case rowDepth:
            setSmoothed (slotDepth, newValue / 100.0f);
            updateSidechainCoefficients();
            break;
        case rowTime:
            setSmoothed (slotTime, newValue / 100.0f);
            updateSidechainCoefficients();
            break;
        case rowDownAmount: setSmoothed (slotDownAmount, newValue / 100.0f); break;
        case rowUpAmount: setSmoothed (slotUpAmount, newValue / 100.0f); break;
        case rowLowLevel: setSmoothed (slotLowLevel, newValue); break;
        case rowMidLevel: setSmoothed (slotMidLevel, newValue); break;
        case rowHighLevel: setSmoothed (slotHighLevel, newValue); break;
        case rowInputGain: setSmoothed (slotInputGain, newValue); break;
        case rowOutputGain: setSmoothed (slotOutputGain, newValue); break;
        case rowLowThreshold: setSmoothed (slotLowThreshold, newValue); break;
        case rowMidThreshold: setSmoothed (slotMidThreshold, newValue); break;
        case rowHighThreshold: setSmoothed (slotHighThreshold, newValue); break;
        // Switch parameters count as on above 0.5.
        case rowSidechainExt: sidechainExternal.store (newValue > 0.5f, std::memory_order_relaxed); break;
        case rowSidechainListen: sidechainListen.store (newValue > 0.5f, std::memory_order_relaxed); break;
        case rowBypass:
        {
            // Snapped to exactly 0 or 1 so the smoother ramps between the two ends.
            const auto bypass = newValue > 0.5f ? 1.0f : 0.0f;
            bypassValue.store (bypass, std::memory_order_relaxed);
            bypassSmoother.setTargetValue (bypass);
            break;
        }
        default: break;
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

    // Written as a negated comparison so that a NaN rate also returns, keeping the previous
    // coefficients.
    if (! (sr > 0.0f))
        return;

    const auto t = parameterValues[slotTime].load (std::memory_order_relaxed);
    const auto d = parameterValues[slotDepth].load (std::memory_order_relaxed);

    // For t from 0 to 1, attack spans 1 to 10 ms and release 20 to 200 ms; at t 0.5 and 48 kHz
    // attack is 5.5 ms, 264 samples, giving 1 - exp(-2.2/264), about 0.0083.
    duckerAttack.store (1.0f - std::exp (-2.2f / ((t * 9.0f + 1.0f) * sr * 0.001f)), std::memory_order_relaxed);
    duckerRelease.store (1.0f - std::exp (-2.2f / ((t * 180.0f + 20.0f) * sr * 0.001f)), std::memory_order_relaxed);
    // Depth 0.5 gives -12 - 18 = -30 dB.
    duckerThresholdDb.store (-12.0f - d * 36.0f, std::memory_order_relaxed);
}
