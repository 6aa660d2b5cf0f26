#pragma once

#include "qfsp_filter.h"

// One direct form I step, with the anti-denormal offset added to the older stored output
// and flipped. Sample is a float, or qfsp_float4 lanes doing exactly the float operations.
template <typename Sample>
Sample qfsp_biquad_step (Sample x, const Sample& b0, const Sample& b1, const Sample& b2, const Sample& a1, const Sample& a2,
                         Sample& x1, Sample& x2, Sample& y1, Sample& y2, Sample& denormalOffset)
{
    const Sample y = ((((b1 * x1) + (b0 * x)) + (b2 * x2)) - (a1 * y1)) - (a2 * y2);
    x2 = x1;
    x1 = x;
    y2 = y1 + denormalOffset;
    y1 = y;
    denormalOffset = -denormalOffset;
    return y;
}

// Direct form I biquad with cookbook-style coefficients. The kinds derive
// from it and only supply their coefficient formulas.
class qfsp_filter_rbj : public qfsp_filter
{
public:
    qfsp_filter_rbj();

    void reset() override;
    float processSample (float x) override;
    void setBypass (bool on) override;
    void setResonance (float r) override;
    // Computes w0, cosW0, sinW0 and alpha; the kinds add their coefficients.
    void updateCoefficients() override;
    // One step without the anti-denormal offset.
    virtual float processSampleRaw (float x);

    // Shelf gain, with the same 1e-12 rule as frequency and Q.
    void setGainDb (float db);

    // Until a kind computes its own, the filter passes its input through.
    float a1 = 0.0f;
    float a2 = 0.0f;
    float b0 = 1.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float x1 = 0.0f;
    float x2 = 0.0f;
    float y1 = 0.0f;
    float y2 = 0.0f;
    float gainDb = 0.0f;
    float shelfSlope = 1.0f;
    float shelfA = 1.0f;
    float w0 = 0.0f;
    float cosW0 = 0.0f;
    float sinW0 = 0.0f;
    float alpha = 0.0f;
    float shelfRoot = 0.0f;
    // Added to the older stored output with a sign that flips every sample,
    // so silence settles on a tiny alternating value instead of denormals.
    float denormalOffset = 1e-12f;

protected:
    void setLowPassCoefficients();
    void setHighPassCoefficients();
    void setBandPassCoefficients();
    // Computes shelfA and shelfRoot; returns the term shelfRoot * sinW0.
    float updateShelfTerms();
    // 1 / (1 + alpha), the a0 normalisation shared by the non-shelving kinds.
    float normaliser() const;
    // a1 and a2 of the non-shelving kinds, already normalised by n.
    void setFeedback (float n);

private:
    float output (float x) const;
};
