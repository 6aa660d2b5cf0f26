#pragma once

#include <array>
#include <cstddef>

#include "dsp/qfsp_filter.h"
#include "qfsp_filter_rbj_multimode.h"

// N biquad sections in series. Frequency and sample rate go to every
// section; each section's mode and q are set on the section itself.
template <std::size_t N>
class qfsp_filter_cascade : public qfsp_filter
{
public:
    void reset() override;
    void setSampleRate (float sr) override;
    // The last section runs first and the first last.
    float processSample (float x) override;
    void setBypass (bool on) override;
    void setFrequency (float f) override;

    std::array<qfsp_filter_rbj_multimode, N> sections;

protected:
    qfsp_filter_cascade() = default;
    qfsp_filter_cascade (const qfsp_filter_cascade&) = default;
    qfsp_filter_cascade& operator= (const qfsp_filter_cascade&) = default;
};

extern template class qfsp_filter_cascade<2>;
extern template class qfsp_filter_cascade<3>;
