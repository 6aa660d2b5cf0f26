#pragma once

#include "dsp/qfsp_filter_rbj.h"

// Band-pass biquad with 0 dB at its centre frequency.
class qfsp_filter_rbj_band_pass final : public qfsp_filter_rbj
{
public:
    qfsp_filter_rbj_band_pass();

    void updateCoefficients() override;
};
