/*
 * Computes the pole p = exp(-pi f T) and splits 1 - p between g and h in the ratio 1 : 0.12.
 */
#include "qfsp_filter_one_pole_zero.h"

#include <cmath>

qfsp_filter_one_pole_zero::qfsp_filter_one_pole_zero() { qfsp_filter_one_pole_zero::updateCoefficients(); }

void qfsp_filter_one_pole_zero::updateCoefficients()
{
    p = std::exp (static_cast<float> ((-piDouble * frequency) * inverseSampleRate));
    g = (1.0f - p) / 1.12f;
    h = 0.12f * g;
}
