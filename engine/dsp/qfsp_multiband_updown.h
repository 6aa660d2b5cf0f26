#pragma once

#include "qfsp_block.h"
#include "qfsp_filter_crossover_lr_4.h"
#include "qfsp_updown_band_compressor.h"

// One channel's three-band up/down compressor: two crossovers split the
// signal into low, mid and high, each band is compressed and scaled, and
// the sum is soft-clipped above 0.9.
class qfsp_multiband_updown final : public qfsp_block
{
public:
    qfsp_multiband_updown();

    // Clears the band envelopes only; the crossover history stays.
    void reset() override;
    void setSampleRate (float sr) override;
    float processSample (float x) override;

    // Takes over the other processor's gains and band parameters, time constants
    // included; the state stays.
    void copyParametersFrom (const qfsp_multiband_updown& other);

    // Identity up to |s| = 0.9, then an exponential approach to +-1.
    static float softClip (float s);

    qfsp_filter_crossover_lr_4 lowCrossover;
    qfsp_filter_crossover_lr_4 highCrossover;
    qfsp_updown_band_compressor lowBand;
    qfsp_updown_band_compressor midBand;
    qfsp_updown_band_compressor highBand;

    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float lowGain = 1.0f;
    float midGain = 1.0f;
    float highGain = 1.0f;
};
