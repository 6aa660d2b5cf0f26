#pragma once

#include "dsp/qfsp_filter_rbj.h"

// Biquad switchable between low-pass (0), high-pass (1) and band-pass (2).
// Any other mode keeps the coefficients it has.
class qfsp_filter_rbj_multimode final : public qfsp_filter_rbj
{
public:
    enum Mode
    {
        lowPass = 0,
        highPass = 1,
        bandPass = 2
    };

    qfsp_filter_rbj_multimode();

    void updateCoefficients() override;
    // A new mode clears the state: the old response's history would click.
    void setMode (int newMode);

    int mode = lowPass;
};
