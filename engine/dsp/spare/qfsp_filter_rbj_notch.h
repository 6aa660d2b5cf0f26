#pragma once

#include "dsp/qfsp_filter_rbj.h"

// Notch biquad: unity gain away from the frequency, a zero on it.
class qfsp_filter_rbj_notch final : public qfsp_filter_rbj
{
public:
    qfsp_filter_rbj_notch();

    void updateCoefficients() override;
};
