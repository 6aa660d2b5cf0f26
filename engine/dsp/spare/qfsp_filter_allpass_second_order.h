#pragma once

#include "qfsp_filter_two_state.h"

// Second-order allpass with poles of radius exp(-pi f / (fs q)) at angle w0:
//   w = x + c1 s1 - c2 s2,   y = c2 w - c1 s1 + s2.
// This is the two-state step with k = (c1, -c2, c2, -c1, 1); negation and
// the order of two summands are exact, so the results are identical.
class qfsp_filter_allpass_second_order final : public qfsp_filter_two_state
{
public:
    qfsp_filter_allpass_second_order();

    void updateCoefficients() override;

    float c1 = 0.0f;
    float c2 = 0.0f;
};
