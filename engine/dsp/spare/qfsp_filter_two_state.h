#pragma once

#include "dsp/qfsp_filter.h"

// Second-order section with two state values and five free coefficients:
//   w = (k1 s1 + k5 x) + k2 s2,   y = k3 w + k4 s1 + s2.
// The default k5 = 1 with the others 0 is a plain two-sample delay.
class qfsp_filter_two_state : public qfsp_filter
{
public:
    void reset() override;
    float processSample (float x) override;

    float k1 = 0.0f;
    float k2 = 0.0f;
    float k3 = 0.0f;
    float k4 = 0.0f;
    float k5 = 1.0f;
    float s1 = 0.0f;
    float s2 = 0.0f;
};
