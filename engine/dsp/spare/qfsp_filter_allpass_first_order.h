#pragma once

#include "dsp/qfsp_filter.h"

// Coefficient of a first-order allpass. pi / fs is kept so that a frequency
// change costs one tangent.
class qfsp_filter_allpass_first_order final : public qfsp_filter
{
public:
    qfsp_filter_allpass_first_order();

    // Recomputes without clearing anything: the allpass holds no state here.
    void setSampleRate (float sr) override;
    void updateCoefficients() override;

    float piOverSampleRate = 0.0f;
    float a = 0.0f;

private:
    void updatePiOverSampleRate();
};
