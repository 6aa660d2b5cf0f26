#pragma once

#include "dsp/qfsp_filter.h"

// Band-pass resonator whose bandwidth narrows as q rises: alpha is
// sin(w0) / ((q + 0.01) / 0.01), so q 0 is the widest setting.
class qfsp_filter_resonator final : public qfsp_filter
{
public:
    qfsp_filter_resonator();

    void reset() override;
    float processSample (float x) override;
    // Only the bandwidth depends on q, so w0 and cosW0 are reused.
    void setQ (float v) override;
    void updateCoefficients() override;

    float w0 = 0.0f;
    float cosW0 = 0.0f;
    float alpha = 0.0f;
    float b0 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float x1 = 0.0f;
    float x2 = 0.0f;
    float y1 = 0.0f;
    float y2 = 0.0f;
    float y3 = 0.0f;

private:
    void updateBandwidth();
};
