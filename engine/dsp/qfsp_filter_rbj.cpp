#include "qfsp_filter_rbj.h"

#include <cmath>

// Qualified so that only the base computation runs here; b and a keep their pass-through defaults.
qfsp_filter_rbj::qfsp_filter_rbj() { qfsp_filter_rbj::updateCoefficients(); }

void qfsp_filter_rbj::reset()
{
    x1 = 0.0f;
    x2 = 0.0f;
    y1 = 0.0f;
    y2 = 0.0f;
}

float qfsp_filter_rbj::output (float x) const { return ((((b1 * x1) + (b0 * x)) + (b2 * x2)) - (a1 * y1)) - (a2 * y2); }

float qfsp_filter_rbj::processSample (float x)
{
    return qfsp_biquad_step (x, b0, b1, b2, a1, a2, x1, x2, y1, y2, denormalOffset);
}

float qfsp_filter_rbj::processSampleRaw (float x)
{
    const float y = output (x);
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

void qfsp_filter_rbj::setBypass (bool on)
{
    if (on)
    {
        // The state keeps running so that switching back is quiet.
        b0 = 1.0f;
        a1 = 0.0f;
        a2 = 0.0f;
        b1 = 0.0f;
        b2 = 0.0f;
        return;
    }
    // Turning bypass off clears the history, then the virtual updateCoefficients restores the
    // kind's coefficients.
    reset();
    updateCoefficients();
}

// r 0 gives Q 1, r 1 gives Q 11.
void qfsp_filter_rbj::setResonance (float r) { setQ ((r * 10.0f) + 1.0f); }

void qfsp_filter_rbj::updateCoefficients()
{
    // At the defaults of 1000 Hz and 44100 Hz, w0 is about 0.1425; with q 0.707, alpha is about
    // 0.109, against 0.100 from sin(w0)/(2Q).
    w0 = static_cast<float> ((static_cast<double> (frequency) * twoPiDouble) / static_cast<double> (sampleRate));
    cosW0 = std::cos (w0);
    sinW0 = std::sin (w0);
    // The hyperbolic form gives a slightly wider bandwidth than sin(w0)/(2Q);
    // the crossover's sound depends on it.
    alpha = sinW0 * std::sinh (1.0f / (q + q));
}

void qfsp_filter_rbj::setGainDb (float db)
{
    if (assignIfChanged (gainDb, db))
        updateCoefficients();
}

float qfsp_filter_rbj::normaliser() const { return 1.0f / (1.0f + alpha); }

void qfsp_filter_rbj::setFeedback (float n)
{
    a1 = (-2.0f * cosW0) * n;
    a2 = (1.0f - alpha) * n;
}

void qfsp_filter_rbj::setLowPassCoefficients()
{
    const float n = normaliser();
    setFeedback (n);
    b1 = (1.0f - cosW0) * n;
    // b0 and b2 are half of b1, all scaled by 1/(1+alpha) like a1 and a2.
    b0 = ((1.0f - cosW0) * 0.5f) * n;
    b2 = b0;
}

void qfsp_filter_rbj::setHighPassCoefficients()
{
    const float n = normaliser();
    setFeedback (n);
    b0 = ((1.0f + cosW0) * 0.5f) * n;
    b2 = b0;
    b1 = (-1.0f - cosW0) * n;
}

void qfsp_filter_rbj::setBandPassCoefficients()
{
    const float n = normaliser();
    setFeedback (n);
    // This is the constant 0 dB peak band-pass form.
    b0 = alpha * n;
    b1 = 0.0f;
    b2 = (-alpha) * n;
}

float qfsp_filter_rbj::updateShelfTerms()
{
    // A gain of 0 dB and a slope of 1 give shelfA 1 and shelfRoot sqrt(2), about 1.414.
    shelfA = std::pow (10.0f, gainDb / 40.0f);
    shelfRoot = std::sqrt ((((shelfA * shelfA) + 1.0f) / shelfSlope) - ((shelfA - 1.0f) * (shelfA - 1.0f)));
    return shelfRoot * sinW0;
}
