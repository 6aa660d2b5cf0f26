/*
 * Runs one channel through a three-band up/down compressor. The signal is scaled, split into low,
 * mid and high by two crossovers in series, and each band goes through its own compressor and band
 * gain. The bands are then summed, scaled by the output gain and soft-clipped. The constructor
 * gives the three bands fixed gains, ratios and time constants; the owner can later change the
 * public gain fields. copyParametersFrom carries the settings from one instance to another without
 * touching filter or envelope state.
 */
#include "qfsp_multiband_updown.h"

#include <cmath>

namespace
{
// Sets one band's fixed parameters and then recomputes its attack and release coefficients,
// because those depend on attackMs and releaseMs.
void configureBand (qfsp_updown_band_compressor& band, float inputGain, float outputGain, float downRatio, float attackMs,
                    float releaseMs)
{
    band.inputGain = inputGain;
    band.outputGain = outputGain;
    band.downRatio = downRatio;
    // The upward ratio and the threshold are the same for all three bands; only the gains,
    // downward ratio and timing differ.
    band.upRatio = 4.0f;
    band.thresholdDb = -30.0f;
    band.attackMs = attackMs;
    band.releaseMs = releaseMs;
    // Does nothing while the sample rate is not positive; setSampleRate recomputes the
    // coefficients again later.
    band.updateTimeConstants();
}
} // namespace

qfsp_multiband_updown::qfsp_multiband_updown()
{
    // The low crossover separates the low band at 88.3 Hz, and the high crossover splits what
    // remains at 2500 Hz into mid and high.
    lowCrossover.setFrequency (88.3f);
    highCrossover.setFrequency (2500.0f);

    // +5.2 dB into every band; +10.3 dB makeup on the outer bands, +5.7 dB
    // on the mid. The outer exponent is the single-precision 10.3 * 0.05.
    const float gIn = std::pow (10.0f, 0.26f);
    const float gOutLH = std::pow (10.0f, 10.3f * 0.05f);
    const float gOutMid = std::pow (10.0f, 0.285f);

    // The low band is the slowest (3 ms attack, 80 ms release) and the high band the fastest (1
    // ms, 40 ms), which also has the steepest downward ratio of 100.
    configureBand (lowBand, gIn, gOutLH, 66.7f, 3.0f, 80.0f);
    configureBand (midBand, gIn, gOutMid, 66.7f, 2.0f, 60.0f);
    configureBand (highBand, gIn, gOutLH, 100.0f, 1.0f, 40.0f);
}

void qfsp_multiband_updown::reset()
{
    lowBand.reset();
    midBand.reset();
    highBand.reset();
}

void qfsp_multiband_updown::setSampleRate (float sr)
{
    // The sample rate has to reach both crossovers and all three bands, because each band derives
    // its attack and release coefficients from it.
    qfsp_block::setSampleRate (sr);
    lowCrossover.setSampleRate (sr);
    highCrossover.setSampleRate (sr);
    lowBand.setSampleRate (sr);
    midBand.setSampleRate (sr);
    highBand.setSampleRate (sr);
}

float qfsp_multiband_updown::processSample (float x)
{
    x = x * inputGain;

    float rest = 0.0f;
    float high = 0.0f;
    // processSplit returns the low part and writes the remainder to rest; the high crossover then
    // splits that remainder into mid (returned) and high.
    const float low = lowCrossover.processSplit (x, &rest);
    const float mid = highCrossover.processSplit (rest, &high);

    const float l = lowBand.processSample (low) * lowGain;
    const float m = midBand.processSample (mid) * midGain;
    const float h = highBand.processSample (high) * highGain;

    // The sum is formed as h + (m + l), and the paired lane version repeats this exact order so
    // that its float rounding matches.
    return softClip ((h + (m + l)) * outputGain);
}

void qfsp_multiband_updown::copyParametersFrom (const qfsp_multiband_updown& other)
{
    // Copies coefficients rather than millisecond times, so the target needs no sample rate of its
    // own; crossovers, envelopes and meters keep their values.
    lowBand.copyParametersFrom (other.lowBand);
    midBand.copyParametersFrom (other.midBand);
    highBand.copyParametersFrom (other.highBand);
    inputGain = other.inputGain;
    outputGain = other.outputGain;
    lowGain = other.lowGain;
    midGain = other.midGain;
    highGain = other.highGain;
}

float qfsp_multiband_updown::softClip (float s)
{
    const float magnitude = std::fabs (s);
    if (magnitude <= 0.9f)
        return s;
    // k is 1 - 0.9 in single precision, so 0.9 + k is exactly 1 and the
    // curve meets the identity at 0.9.
    const float k = 1.0f - 0.9f;
    // Worked example: s = 1.0 gives magnitude - 0.9 = 0.1, divided by k this is about 1, so the
    // result is 0.9 + 0.1 * (1 - e^-1), about 0.963. As the magnitude grows the output approaches
    // 1 but never exceeds it.
    const float clipped = 0.9f + (k * (1.0f - std::exp (-(magnitude - 0.9f) / k)));
    return (s < 0.0f) ? -clipped : clipped;
}
