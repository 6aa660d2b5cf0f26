/*
 * Band-pass resonator in direct form I. updateCoefficients sets w0 and cosW0 from frequency and
 * sample rate. updateBandwidth derives alpha and the four coefficients from them and q, which is
 * why setQ only needs the bandwidth step. processSample shifts the input and output histories each
 * sample and flushes denormals from the delayed outputs.
 */
#include "qfsp_filter_resonator.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// A long ring-out must not end in denormals: values whose exponent bits are
// all zero (zero or denormal) become exactly zero.
float flushDenormal (float v)
{
    std::uint32_t bits = 0;
    std::memcpy (&bits, &v, sizeof bits);
    // The mask keeps the exponent bits only, so zero and every denormal map to 0.
    return ((bits & 0x7f800000u) == 0u) ? 0.0f : v;
}
} // namespace

qfsp_filter_resonator::qfsp_filter_resonator()
{
    q = 1.0f;
    qfsp_filter_resonator::updateCoefficients();
}

void qfsp_filter_resonator::reset()
{
    x1 = 0.0f;
    x2 = 0.0f;
    y1 = 0.0f;
    y2 = 0.0f;
    y3 = 0.0f;
}

void qfsp_filter_resonator::setQ (float v)
{
    if (assignIfChanged (q, v))
        updateBandwidth();
}

void qfsp_filter_resonator::updateCoefficients()
{
    // w0 is computed in double and only narrowed to float at the end.
    w0 = static_cast<float> ((static_cast<double> (frequency) * twoPiDouble) / static_cast<double> (sampleRate));
    cosW0 = std::cos (w0);
    updateBandwidth();
}

void qfsp_filter_resonator::updateBandwidth()
{
    // q 0 gives a divisor of 1, so alpha = sin(w0); q 1 gives 101, so alpha = sin(w0) / 101 and
    // the band is much narrower.
    alpha = std::sin (w0) / ((q + 0.01f) / 0.01f);
    const float a0 = 1.0f + alpha;
    b0 = alpha / a0;
    // There is no b1 term: the numerator is alpha (1 - z^-2) / a0, which has zeros at DC and
    // Nyquist.
    b2 = (-alpha) / a0;
    a1 = (-2.0f * cosW0) / a0;
    a2 = (1.0f - alpha) / a0;
}

float qfsp_filter_resonator::processSample (float x)
{
    // Direct form I: the current and two-back inputs are used, and the x1 term drops out because
    // b1 is zero.
    const float y = (((x * b0) + (b2 * x2)) - (y2 * a2)) - (y1 * a1);
    x2 = x1;
    x1 = x;
    y3 = flushDenormal (y2);
    y2 = flushDenormal (y1);
    y1 = y;
    return y;
}
