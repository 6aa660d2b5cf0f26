/*
 * Low-shelf biquad. The base update runs first, then the shelf terms, and all five coefficients
 * are divided by a0.
 */
#include "qfsp_filter_rbj_low_shelf.h"

qfsp_filter_rbj_low_shelf::qfsp_filter_rbj_low_shelf() { qfsp_filter_rbj_low_shelf::updateCoefficients(); }

void qfsp_filter_rbj_low_shelf::updateCoefficients()
{
    qfsp_filter_rbj::updateCoefficients();
    const float e = updateShelfTerms();
    const float A = shelfA;
    const float c = cosW0;
    // At A = 1 every numerator matches its denominator term, for example b1 = a1 = -4c / a0, so
    // the response is flat.
    const float a0 = ((A + 1.0f) + ((A - 1.0f) * c)) + e;
    b0 = (A * (((A + 1.0f) - ((A - 1.0f) * c)) + e)) / a0;
    b1 = ((2.0f * A) * ((A - 1.0f) - ((A + 1.0f) * c))) / a0;
    b2 = (A * (((A + 1.0f) - ((A - 1.0f) * c)) - e)) / a0;
    a1 = (-2.0f * ((A - 1.0f) + ((A + 1.0f) * c))) / a0;
    a2 = (((A + 1.0f) + ((A - 1.0f) * c)) - e) / a0;
}
