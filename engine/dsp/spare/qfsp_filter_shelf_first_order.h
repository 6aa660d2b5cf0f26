#pragma once

#include <array>

#include "dsp/qfsp_filter.h"

// First-order shelf built from two corner frequencies u and v, one of them
// moved by the shelf gain. The corners map to pole values E(x) = exp(-pi x T).
class qfsp_filter_shelf_first_order final : public qfsp_filter
{
public:
    qfsp_filter_shelf_first_order();

    // Full set: coefficients = { E(u), k, -k, k * E(v) } with
    // k = (1 - E(u)) / (E(v) - 1).
    void updateCoefficients() override;
    // Pole pair only: coefficients[0..1] = { E(u), E(v) }.
    void updatePoles();
    // Single pole: coefficients[0] = E(v).
    void updatePole();

    void setGainDb (float db);

    float gainDb = 0.0f;
    std::array<float, 4> coefficients {};

private:
    float linearGain() const;
    float decay (float corner) const;
    // Corners of the pole-pair and single-pole forms.
    void poleCorners (float& u, float& v) const;
};
