#pragma once

#include "qfsp_block.h"

// Base of the filters: frequency and Q with setters that ignore changes
// too small to matter, so repeated automation values cost nothing.
class qfsp_filter : public qfsp_block
{
public:
    void setSampleRate (float sr) override;

    virtual void setFrequency (float f);
    virtual void setQ (float v);
    virtual float getFrequency() const;
    virtual float getQ() const;
    virtual void setResonance (float r);
    virtual void updateCoefficients();

    float frequency = 1000.0f;
    float q = 0.707f;

protected:
    qfsp_filter() = default;
    qfsp_filter (const qfsp_filter&) = default;
    qfsp_filter& operator= (const qfsp_filter&) = default;

    // Stores value in field unless they differ by less than 1e-12;
    // returns whether the field changed.
    static bool assignIfChanged (float& field, float value);

    static constexpr float pi = 3.1415927f;
    static constexpr double piDouble = 3.141592653589793;
    static constexpr double twoPiDouble = 6.283185307179586;
};
