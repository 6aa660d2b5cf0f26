#pragma once

#include "dsp/qfsp_filter.h"

// Coefficients of a one-pole with a small zero: the input weight g and the
// previous-input weight h = 0.12 g share the DC gain 1 - p.
class qfsp_filter_one_pole_zero final : public qfsp_filter
{
public:
    qfsp_filter_one_pole_zero();

    void updateCoefficients() override;

    float p = 0.0f;
    float g = 0.0f;
    float h = 0.0f;
};
