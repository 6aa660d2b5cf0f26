/*
 * Sets first-order coefficients from the prewarped tangent t on every frequency change. At a
 * quarter of the sample rate, t is 1, so a is 0 and g is 0.5.
 */
#include "qfsp_filter_one_pole.h"

#include <cmath>

qfsp_filter_one_pole::qfsp_filter_one_pole() { qfsp_filter_one_pole::updateCoefficients(); }

void qfsp_filter_one_pole::setFrequency (float f)
{
    frequency = f;
    updateCoefficients();
}

void qfsp_filter_one_pole::updateCoefficients()
{
    const float t = std::tan ((frequency * pi) * inverseSampleRate);
    a = (t - 1.0f) / (t + 1.0f);
    g = t / (t + 1.0f);
}
