/*
 * Two-state section: each sample forms w from the states and input, mixes the output, then shifts
 * the states.
 */
#include "qfsp_filter_two_state.h"

void qfsp_filter_two_state::reset()
{
    s1 = 0.0f;
    s2 = 0.0f;
}

float qfsp_filter_two_state::processSample (float x)
{
    const float w = ((k1 * s1) + (k5 * x)) + (k2 * s2);
    const float y = ((k3 * w) + (k4 * s1)) + s2;
    // s2 must take the old s1 before s1 is overwritten.
    s2 = s1;
    s1 = w;
    return y;
}
