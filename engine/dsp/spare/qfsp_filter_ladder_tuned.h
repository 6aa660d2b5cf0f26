#pragma once

#include <array>

#include "dsp/qfsp_filter.h"

// Tuning of a ladder: a cubic maps the normalised frequency to the pole
// position p, and a table indexed by p scales the feedback k so that the
// resonance stays even across the range.
class qfsp_filter_ladder_tuned final : public qfsp_filter
{
public:
    qfsp_filter_ladder_tuned();

    // Both setters always recompute: the frequency setter re-applies the
    // current q to the new tuning through setQ.
    void setFrequency (float f) override;
    void setQ (float v) override;
    void updateCoefficients() override;

    static const std::array<float, 100> compensationTable;

    float n = 0.0f;
    float p = 0.0f;
    float k = 0.0f;
};
