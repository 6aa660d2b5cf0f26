/*
 * Like the low-pass, it computes the base terms first, then the high-pass coefficients from them.
 */
#include "qfsp_filter_rbj_high_pass.h"

qfsp_filter_rbj_high_pass::qfsp_filter_rbj_high_pass() { qfsp_filter_rbj_high_pass::updateCoefficients(); }

void qfsp_filter_rbj_high_pass::updateCoefficients()
{
    qfsp_filter_rbj::updateCoefficients();
    setHighPassCoefficients();
}
