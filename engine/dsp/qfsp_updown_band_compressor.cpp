/*
 * Compresses one band downward above a threshold and upward below it. An envelope follows the
 * absolute value of the input after input gain, using separate attack and release coefficients.
 * The envelope's level in dB relative to the threshold sets a gain change in dB, which is scaled
 * by the downward or upward slope. Each sample then takes input gain, that gain and output gain,
 * and records input level, gain change and output level as meters. The coefficients must be
 * recomputed after any change to timing or sample rate.
 */
#include "qfsp_updown_band_compressor.h"

#include <cmath>

qfsp_updown_band_compressor::qfsp_updown_band_compressor()
{
    // Valid time constants from the start, or the envelope could not move
    // before the first setSampleRate.
    updateTimeConstants();
}

// Only the envelope is cleared; the meters keep the values from the last sample.
void qfsp_updown_band_compressor::reset() { envelope = 0.0f; }

void qfsp_updown_band_compressor::setSampleRate (float sr)
{
    qfsp_block::setSampleRate (sr);
    updateTimeConstants();
}

void qfsp_updown_band_compressor::updateTimeConstants()
{
    // A non-positive sample rate would divide by zero or give a negative exponent, so the previous
    // coefficients are kept.
    if (sampleRate <= 0.0f)
        return;
    // The divisor is the attack time scaled by samplesPerMs and timeScale. For example, a divisor
    // of 220 gives a coefficient of 1 - exp(-0.01), about 0.00995; a longer time gives a smaller
    // coefficient and a slower envelope.
    attackCoef = 1.0f - std::exp (-2.2f / ((timeScale * attackMs) * samplesPerMs));
    releaseCoef = 1.0f - std::exp (-2.2f / ((timeScale * releaseMs) * samplesPerMs));
}

void qfsp_updown_band_compressor::copyParametersFrom (const qfsp_updown_band_compressor& other)
{
    // Ratios, millisecond times and fixed gains are not copied, but the coefficients are, so the
    // target takes over the source's timing without recomputing.
    amount = other.amount;
    downAmount = other.downAmount;
    upAmount = other.upAmount;
    timeScale = other.timeScale;
    thresholdDb = other.thresholdDb;
    attackCoef = other.attackCoef;
    releaseCoef = other.releaseCoef;
}

float qfsp_updown_band_compressor::processSample (float x)
{
    const float inG = blendedInputGain();
    const float outG = blendedOutputGain();

    const float in = x * inG;
    const float a = std::fabs (in);
    inputLevel = a;

    envelope += (a - envelope) * ((a > envelope) ? attackCoef : releaseCoef);

    // Worked example: an envelope of 0.1 is -20 dB, which is 10 dB over a -30 dB threshold. With
    // ratio 66.7 and amounts 1 the slope is about 0.985, so gainDb is about -9.85.
    const float over = levelDbOf (envelope) - thresholdDb;

    const float gainDb = (-over) * ((over > 0.0f) ? downwardSlope() : upwardSlope());
    gainChangeDb = gainDb;

    // Gain times input first, then output gain; the paired lane code depends on this order.
    const float y = (gainOf (gainDb) * in) * outG;
    outputLevel = std::fabs (y);
    return y;
}
