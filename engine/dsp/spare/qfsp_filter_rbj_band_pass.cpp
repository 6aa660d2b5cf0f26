/*
 * Recomputes coefficients by running the base update and then the band-pass setter, in that order.
 */
#include "qfsp_filter_rbj_band_pass.h"

qfsp_filter_rbj_band_pass::qfsp_filter_rbj_band_pass() { qfsp_filter_rbj_band_pass::updateCoefficients(); }

void qfsp_filter_rbj_band_pass::updateCoefficients()
{
    qfsp_filter_rbj::updateCoefficients();
    setBandPassCoefficients();
}
