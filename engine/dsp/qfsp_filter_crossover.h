#pragma once

#include "qfsp_filter.h"

// A two-way split of one signal into a low and a high part.
class qfsp_filter_crossover : public qfsp_filter
{
public:
    // Returns the low part of x and writes the high part through high.
    virtual float processSplit (float x, float* high) = 0;

protected:
    qfsp_filter_crossover() = default;
    qfsp_filter_crossover (const qfsp_filter_crossover&) = default;
    qfsp_filter_crossover& operator= (const qfsp_filter_crossover&) = default;
};
