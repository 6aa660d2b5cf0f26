#pragma once

#include "qfsp_block.h"

#include <cmath>

// One band's compressor: pulls the level down above the threshold and lifts
// it below, following an attack/release envelope of the band input.
// The owner writes the parameter fields and reads the meters directly.
class qfsp_updown_band_compressor final : public qfsp_block
{
public:
    qfsp_updown_band_compressor();

    void reset() override;
    void setSampleRate (float sr) override;
    float processSample (float x) override;

    // Recomputes attackCoef and releaseCoef; call after changing
    // timeScale, attackMs or releaseMs.
    void updateTimeConstants();

    // Takes over the settings the owner changes (amounts, time scale and constants,
    // threshold); the state and the meters stay.
    void copyParametersFrom (const qfsp_updown_band_compressor& other);

    // The fixed gains as amount blends them towards unity.
    float blendedInputGain() const { return ((inputGain - 1.0f) * amount) + 1.0f; }
    float blendedOutputGain() const { return ((outputGain - 1.0f) * amount) + 1.0f; }

    // 1 - 1 / ratio above and below the threshold: the gain change per dB over it.
    float downwardSlope() const { return 1.0f - (1.0f / ((((downRatio - 1.0f) * amount) * downAmount) + 1.0f)); }
    float upwardSlope() const { return 1.0f - (1.0f / ((((upRatio - 1.0f) * amount) * upAmount) + 1.0f)); }

    // The envelope in dB, with a floor instead of log10(0): silence reads as -100 dB.
    static float levelDbOf (float envelope) { return (envelope < 1e-5f) ? -100.0f : (20.0f * std::log10 (envelope)); }
    static float gainOf (float gainDb) { return std::pow (10.0f, gainDb * 0.05f); }

    float amount = 1.0f;
    float downAmount = 1.0f;
    float upAmount = 1.0f;
    float timeScale = 1.0f;
    float attackMs = 5.0f;
    float releaseMs = 50.0f;
    float downRatio = 66.7f;
    float upRatio = 4.0f;
    float thresholdDb = -30.0f;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float attackCoef = 0.0f;
    float releaseCoef = 0.0f;
    float envelope = 0.0f;

    // Meters of the last processed sample.
    float inputLevel = 0.0f;
    float gainChangeDb = 0.0f;
    float outputLevel = 0.0f;
};
