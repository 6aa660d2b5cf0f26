/*
 * Biquad whose mode picks which base-class setter fills the coefficients after the base update.
 */
#include "qfsp_filter_rbj_multimode.h"

qfsp_filter_rbj_multimode::qfsp_filter_rbj_multimode() { qfsp_filter_rbj_multimode::updateCoefficients(); }

void qfsp_filter_rbj_multimode::setMode (int newMode)
{
    // Returning early keeps a repeated call with the same mode from clearing the state.
    if (newMode == mode)
        return;
    mode = newMode;
    // The state is cleared before the new coefficients are set.
    reset();
    updateCoefficients();
}

void qfsp_filter_rbj_multimode::updateCoefficients()
{
    qfsp_filter_rbj::updateCoefficients();
    switch (mode)
    {
        case lowPass: setLowPassCoefficients(); break;
        case highPass: setHighPassCoefficients(); break;
        case bandPass: setBandPassCoefficients(); break;
        default: break;
    }
}
