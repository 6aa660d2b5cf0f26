#pragma once

#include "dsp/qfsp_filter.h"

// First-order section from the bilinear transform with prewarping:
// double coefficients, single-precision state.
class qfsp_filter_first_order final : public qfsp_filter
{
public:
    qfsp_filter_first_order();

    void reset() override;
    float processSample (float x) override;
    // On passes the input through; off recomputes. The state is kept both ways.
    void setBypass (bool on) override;
    // Low-pass coefficients.
    void updateCoefficients() override;
    // Moves only the pole, keeping the feed-forward coefficients.
    void updatePole();

    double wc = 0.0;
    double k = 0.0;
    double b0 = 1.0;
    double b1 = 0.0;
    // b2 and a2 stay zero for a first-order section; the step keeps the
    // biquad's shape.
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    float x1 = 0.0f;
    float x2 = 0.0f;
    float y1 = 0.0f;
    float y2 = 0.0f;

private:
    void updateCorner();
};
