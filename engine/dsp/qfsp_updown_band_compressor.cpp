#include "qfsp_updown_band_compressor.h"

#include <cmath>

qfsp_updown_band_compressor::qfsp_updown_band_compressor()
{
    // Valid time constants from the start, or the envelope could not move
    // before the first setSampleRate.
    updateTimeConstants();
}

void qfsp_updown_band_compressor::reset() { envelope = 0.0f; }

void qfsp_updown_band_compressor::setSampleRate (float sr)
{
    qfsp_block::setSampleRate (sr);
    updateTimeConstants();
}

void qfsp_updown_band_compressor::updateTimeConstants()
{
    if (sampleRate <= 0.0f)
        return;
    attackCoef = 1.0f - std::exp (-2.2f / ((timeScale * attackMs) * samplesPerMs));
    releaseCoef = 1.0f - std::exp (-2.2f / ((timeScale * releaseMs) * samplesPerMs));
}

float qfsp_updown_band_compressor::processSample (float x)
{
    // amount blends every gain and ratio towards unity.
    const float inG = ((inputGain - 1.0f) * amount) + 1.0f;
    const float outG = ((outputGain - 1.0f) * amount) + 1.0f;

    const float in = x * inG;
    const float a = std::fabs (in);
    inputLevel = a;

    envelope += (a - envelope) * ((a > envelope) ? attackCoef : releaseCoef);

    // A floor instead of log10(0): silence reads as -100 dB.
    const float levelDb = (envelope < 1e-5f) ? -100.0f : (20.0f * std::log10 (envelope));
    const float over = levelDb - thresholdDb;
    const float ratio =
        (over > 0.0f) ? ((((downRatio - 1.0f) * amount) * downAmount) + 1.0f) : ((((upRatio - 1.0f) * amount) * upAmount) + 1.0f);

    const float gainDb = (-over) * (1.0f - (1.0f / ratio));
    gainChangeDb = gainDb;

    const float y = (std::pow (10.0f, gainDb * 0.05f) * in) * outG;
    outputLevel = std::fabs (y);
    return y;
}
