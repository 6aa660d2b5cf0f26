/*
 * First-order shelf whose coefficients come from two corner frequencies mapped through E(x) =
 * exp(-pi x T). The gain in dB moves one corner by the linear gain. updateCoefficients fills all
 * four coefficients, while updatePoles and updatePole only overwrite the leading one or two, using
 * corners from poleCorners.
 */
#include "qfsp_filter_shelf_first_order.h"

#include <cmath>

qfsp_filter_shelf_first_order::qfsp_filter_shelf_first_order() { qfsp_filter_shelf_first_order::updateCoefficients(); }

void qfsp_filter_shelf_first_order::setGainDb (float db)
{
    if (assignIfChanged (gainDb, db))
        updateCoefficients();
}

// Converts dB to linear: 20 dB gives 10, -20 dB gives 0.1.
float qfsp_filter_shelf_first_order::linearGain() const { return std::pow (10.0f, gainDb * 0.05f); }

float qfsp_filter_shelf_first_order::decay (float corner) const
{
    // 0 Hz gives exactly 1, and higher corners give values closer to 0.
    return std::exp (static_cast<float> ((-piDouble * corner) * inverseSampleRate));
}

void qfsp_filter_shelf_first_order::updateCoefficients()
{
    const float gain = linearGain();
    // For a boost of 20 dB, u = 10 f and v = f. For a cut of 20 dB, u = f and v = 10 f.
    const float u = (gainDb > 0.0f) ? (gain * frequency) : frequency;
    const float v = (gainDb > 0.0f) ? frequency : (frequency / gain);
    const float eu = decay (u);
    const float ev = decay (v);
    // When E(v) rounds to 1 (0 Hz) the ratio is 0 / 0; its limit is -gain.
    const float k = (ev == 1.0f) ? -gain : ((1.0f - eu) / (ev - 1.0f));
    coefficients = { eu, k, -k, k * ev };
}

void qfsp_filter_shelf_first_order::poleCorners (float& u, float& v) const
{
    const float gain = linearGain();
    // At gainDb 0 the gain is 1, so both corners equal the frequency.
    u = (gainDb >= 0.0f) ? frequency : (frequency / gain);
    v = (gainDb >= 0.0f) ? (gain * frequency) : frequency;
}

void qfsp_filter_shelf_first_order::updatePoles()
{
    float u = 0.0f;
    float v = 0.0f;
    poleCorners (u, v);
    coefficients[0] = decay (u);
    // coefficients[2] and [3] keep whatever updateCoefficients last wrote.
    coefficients[1] = decay (v);
}

void qfsp_filter_shelf_first_order::updatePole()
{
    float u = 0.0f;
    float v = 0.0f;
    poleCorners (u, v);
    coefficients[0] = decay (v);
}
