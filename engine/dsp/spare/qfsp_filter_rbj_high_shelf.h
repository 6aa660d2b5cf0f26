#pragma once

#include "dsp/qfsp_filter_rbj.h"

// High shelf biquad: gainDb above the frequency, unity below; shelfSlope
// sets the steepness of the transition.
class qfsp_filter_rbj_high_shelf final : public qfsp_filter_rbj
{
public:
    qfsp_filter_rbj_high_shelf();

    void updateCoefficients() override;
};
