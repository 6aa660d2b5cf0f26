#pragma once

#include "qfsp_filter_crossover.h"
#include "qfsp_filter_rbj_high_pass.h"
#include "qfsp_filter_rbj_low_pass.h"

// Fourth-order crossover: two low-pass and two high-pass biquads in cascade.
// The sections carry the real settings; the crossover's own frequency and q
// are not used.
class qfsp_filter_crossover_lr_4 final : public qfsp_filter_crossover
{
public:
    // reset is left empty on purpose: the sections keep their history.
    void setSampleRate (float sr) override;
    void setBypass (bool on) override;
    void setFrequency (float f) override;
    float processSplit (float x, float* high) override;

    qfsp_filter_rbj_low_pass lowPass1;
    qfsp_filter_rbj_low_pass lowPass2;
    qfsp_filter_rbj_high_pass highPass1;
    qfsp_filter_rbj_high_pass highPass2;
};
