#pragma once

#include "dsp/qfsp_filter.h"

// Coefficients of a first-order section from the bilinear prewarped tangent.
class qfsp_filter_one_pole final : public qfsp_filter
{
public:
    qfsp_filter_one_pole();

    // Always recomputes: the tangent is cheap and callers expect fresh values.
    void setFrequency (float f) override;
    void updateCoefficients() override;

    float a = 0.0f; // (t - 1) / (t + 1)
    float g = 0.0f; // t / (t + 1)
};
