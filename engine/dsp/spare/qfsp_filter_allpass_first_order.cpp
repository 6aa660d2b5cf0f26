/*
 * Computes the coefficient of a first-order allpass as (tan(pi f / fs) - 1) / (tan(pi f / fs) +
 * 1). pi / fs is refreshed only when the sample rate changes.
 */
#include "qfsp_filter_allpass_first_order.h"

#include <cmath>

qfsp_filter_allpass_first_order::qfsp_filter_allpass_first_order()
{
    updatePiOverSampleRate();
    qfsp_filter_allpass_first_order::updateCoefficients();
}

void qfsp_filter_allpass_first_order::setSampleRate (float sr)
{
    qfsp_block::setSampleRate (sr);
    updatePiOverSampleRate();
    updateCoefficients();
}

void qfsp_filter_allpass_first_order::updatePiOverSampleRate()
{
    // The division is done in double and rounded to float once.
    piOverSampleRate = static_cast<float> (piDouble / static_cast<double> (sampleRate));
}

void qfsp_filter_allpass_first_order::updateCoefficients()
{
    // Worked example: at f = fs / 4 the tangent is 1, so a is 0.
    const float t = std::tan (piOverSampleRate * frequency);
    a = (t - 1.0f) / (t + 1.0f);
}
