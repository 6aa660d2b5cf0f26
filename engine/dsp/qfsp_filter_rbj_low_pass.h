#pragma once

#include "qfsp_filter_rbj.h"

// Low-pass biquad; two in cascade make one side of a fourth-order crossover.
class qfsp_filter_rbj_low_pass final : public qfsp_filter_rbj
{
public:
    qfsp_filter_rbj_low_pass();

    void updateCoefficients() override;
};
