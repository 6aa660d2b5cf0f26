/*
 * Shared filter settings: setting the rate clears history and recomputes, and the frequency and Q
 * setters recompute only on a real change.
 */
#include "qfsp_filter.h"

#include <cmath>

void qfsp_filter::setSampleRate (float sr)
{
    qfsp_block::setSampleRate (sr);
    reset();
    updateCoefficients();
}

void qfsp_filter::setFrequency (float f)
{
    if (assignIfChanged (frequency, f))
        updateCoefficients();
}

void qfsp_filter::setQ (float v)
{
    if (assignIfChanged (q, v))
        updateCoefficients();
}

float qfsp_filter::getFrequency() const { return frequency; }

float qfsp_filter::getQ() const { return q; }

void qfsp_filter::setResonance (float r) { setQ (r); }

void qfsp_filter::updateCoefficients() {}

bool qfsp_filter::assignIfChanged (float& field, float value)
{
    // Floats near 1000 are spaced far wider than 1e-12, so in practice only an equal value is
    // skipped; a NaN value is stored.
    if (std::fabs (field - value) < 1e-12f)
        return false;
    field = value;
    return true;
}
