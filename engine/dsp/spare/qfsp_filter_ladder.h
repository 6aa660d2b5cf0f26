#pragma once

#include <array>

#include "dsp/qfsp_filter.h"

// Four-stage ladder low-pass in double precision. Each stage is a one-pole
// with a zero (weight 0.3 on its previous input); the resonance is held in q.
class qfsp_filter_ladder final : public qfsp_filter
{
public:
    qfsp_filter_ladder();

    void reset() override;
    float processSample (float x) override;
    // Resonance 0..1 becomes q = 0.4 * r.
    void setResonance (float r) override;
    void updateCoefficients() override;

    double n = 0.0;
    double p = 0.0;
    double oneMinusP = 1.0;
    double p4 = 0.0;
    double feedback = 0.0;
    std::array<double, 4> stageInput {};
    std::array<double, 4> stageOutput {};
    // Alternating offset that keeps the stages out of denormal range.
    double offset = 1e-12;
};
