#pragma once

#include "dsp/qfsp_filter_rbj.h"

// Low shelf biquad: gainDb below the frequency, unity above; shelfSlope
// sets the steepness of the transition.
class qfsp_filter_rbj_low_shelf final : public qfsp_filter_rbj
{
public:
    qfsp_filter_rbj_low_shelf();

    void updateCoefficients() override;
};
