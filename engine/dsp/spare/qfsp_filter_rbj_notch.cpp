/*
 * Notch biquad: b0 and b2 take the normaliser, and b1 reuses a1 as setFeedback left it.
 */
#include "qfsp_filter_rbj_notch.h"

qfsp_filter_rbj_notch::qfsp_filter_rbj_notch() { qfsp_filter_rbj_notch::updateCoefficients(); }

void qfsp_filter_rbj_notch::updateCoefficients()
{
    qfsp_filter_rbj::updateCoefficients();
    const float n = normaliser();
    setFeedback (n);
    b0 = n;
    b2 = n;
    b1 = a1;
}
