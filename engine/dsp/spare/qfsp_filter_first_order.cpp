/*
 * A first-order low-pass from the bilinear transform with a prewarped corner: the coefficients are
 * in double, the state is in float, and the step has the biquad's shape with b2 and a2 left at
 * zero.
 */
#include "qfsp_filter_first_order.h"

#include <cmath>

qfsp_filter_first_order::qfsp_filter_first_order() { qfsp_filter_first_order::updateCoefficients(); }

void qfsp_filter_first_order::reset()
{
    x1 = 0.0f;
    x2 = 0.0f;
    y1 = 0.0f;
    y2 = 0.0f;
}

void qfsp_filter_first_order::updateCorner()
{
    // The corner in radians per second.
    wc = twoPiDouble * frequency;
    const double t = std::tan ((piDouble * frequency) / sampleRate);
    // At 0 Hz wc / t is 0 / 0; its limit is 2 fs.
    k = (t != 0.0) ? (wc / t) : (2.0 * sampleRate);
}

void qfsp_filter_first_order::updateCoefficients()
{
    updateCorner();
    // (b0 + b1) / (1 + a1) = 2wc / 2wc, so the DC gain is exactly 1.
    b0 = wc / (k + wc);
    b1 = b0;
    a1 = (wc - k) / (k + wc);
}

void qfsp_filter_first_order::updatePole()
{
    updateCorner();
    a1 = (wc - k) / (k + wc);
}

void qfsp_filter_first_order::setBypass (bool on)
{
    if (! on)
    {
        updateCoefficients();
        return;
    }
    // With these coefficients y equals x, and x1 and y1 keep updating for when bypass is turned
    // off.
    b0 = 1.0;
    b1 = 0.0;
    a1 = 0.0;
}

float qfsp_filter_first_order::processSample (float x)
{
    // Computed in double; only the stored y1, which is also the return value, is rounded to float.
    const double y = ((((b1 * x1) + (b0 * x)) + (b2 * x2)) - (a1 * y1)) - (a2 * y2);
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = static_cast<float> (y);
    return y1;
}
