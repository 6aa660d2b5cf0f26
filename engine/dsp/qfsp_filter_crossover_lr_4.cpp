/*
 * Drives the four sections together; each side of the split runs its own two-stage cascade on the
 * same input.
 */
#include "qfsp_filter_crossover_lr_4.h"

void qfsp_filter_crossover_lr_4::setSampleRate (float sr)
{
    // Each section's own setSampleRate also clears its history and recomputes its coefficients.
    lowPass1.setSampleRate (sr);
    lowPass2.setSampleRate (sr);
    highPass1.setSampleRate (sr);
    highPass2.setSampleRate (sr);
}

void qfsp_filter_crossover_lr_4::setBypass (bool on)
{
    // With bypass on, both outputs equal the input.
    lowPass1.setBypass (on);
    lowPass2.setBypass (on);
    highPass1.setBypass (on);
    highPass2.setBypass (on);
}

void qfsp_filter_crossover_lr_4::setFrequency (float f)
{
    lowPass1.setFrequency (f);
    lowPass2.setFrequency (f);
    highPass1.setFrequency (f);
    highPass2.setFrequency (f);
}

float qfsp_filter_crossover_lr_4::processSplit (float x, float* high)
{
    *high = highPass1.processSample (highPass2.processSample (x));
    return lowPass1.processSample (lowPass2.processSample (x));
}
