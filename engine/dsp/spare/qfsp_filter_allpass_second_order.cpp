#include "qfsp_filter_allpass_second_order.h"

#include <cmath>

qfsp_filter_allpass_second_order::qfsp_filter_allpass_second_order() { qfsp_filter_allpass_second_order::updateCoefficients(); }

void qfsp_filter_allpass_second_order::updateCoefficients()
{
    const float a = (frequency * pi) / sampleRate;
    if (q > 0.0f)
    {
        const float b = (-a) / q;
        c1 = (std::exp (b) * 2.0f) * std::cos (2.0f * a);
        c2 = std::exp (2.0f * b);
    }
    else
    {
        // No bandwidth left: the poles sit at the origin (the limit of
        // q -> 0), leaving a two-sample delay instead of 0 / 0 at 0 Hz.
        c1 = 0.0f;
        c2 = 0.0f;
    }
    k1 = c1;
    k2 = -c2;
    k3 = c2;
    k4 = -c1;
    k5 = 1.0f;
}
