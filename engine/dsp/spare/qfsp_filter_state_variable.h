#pragma once

#include <array>

#include "dsp/qfsp_filter.h"

// Trapezoidal state-variable filter with low-, band- and high-pass outputs
// computed together; selectOutput picks the one processSample returns.
// q is a resonance amount: the damping is 1 / (0.5 + q), so q 0 is the
// critically damped response and no setting divides by zero.
class qfsp_filter_state_variable final : public qfsp_filter
{
public:
    enum Output
    {
        lowPassOutput = 0,
        bandPassOutput = 1,
        highPassOutput = 2
    };

    qfsp_filter_state_variable();

    void reset() override;
    float processSample (float x) override;
    // Resonance 0..1 maps to q 0..2.5 and recomputes.
    void setResonance (float r) override;
    void updateCoefficients() override;
    // Indices other than 0, 1 and 2 are ignored.
    void selectOutput (int index);

    float g = 0.0f;
    float damping = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    // The last resonance setting, kept apart from q, which setQ may change.
    float resonance = 0.0f;
    float ic1eq = 0.0f;
    float ic2eq = 0.0f;
    std::array<float, 3> outputs {};
    int outputIndex = lowPassOutput;
};
