/*
 * Recomputes the shared terms, then the low-pass coefficients that read them.
 */
#include "qfsp_filter_rbj_low_pass.h"

qfsp_filter_rbj_low_pass::qfsp_filter_rbj_low_pass() { qfsp_filter_rbj_low_pass::updateCoefficients(); }

void qfsp_filter_rbj_low_pass::updateCoefficients()
{
    qfsp_filter_rbj::updateCoefficients();
    setLowPassCoefficients();
}
