/*
 * Trapezoidal state-variable filter. updateCoefficients turns frequency and q into g, the damping
 * and a1 to a3. processSample then updates the two integrator states and stores all three outputs,
 * returning the one picked by selectOutput.
 */
#include "qfsp_filter_state_variable.h"

#include <cmath>

qfsp_filter_state_variable::qfsp_filter_state_variable()
{
    q = 0.0f;
    qfsp_filter_state_variable::updateCoefficients();
}

void qfsp_filter_state_variable::reset()
{
    ic1eq = 0.0f;
    ic2eq = 0.0f;
    outputs.fill (0.0f);
}

void qfsp_filter_state_variable::setResonance (float r)
{
    // r 1 gives q 2.5 and damping 1 / 3, while r 0 gives damping 2.
    const float value = 2.5f * r;
    q = value;
    resonance = value;
    updateCoefficients();
}

void qfsp_filter_state_variable::updateCoefficients()
{
    g = std::tan ((frequency * pi) * inverseSampleRate);
    damping = 1.0f / (0.5f + q);
    // At g = 1 and damping 2, a1 = 1 / 4, a2 = 1 / 4 and a3 = 1 / 4.
    a1 = 1.0f / (1.0f + (g * (g + damping)));
    a2 = g * a1;
    a3 = g * a2;
}

void qfsp_filter_state_variable::selectOutput (int index)
{
    // Keeps outputIndex within 0..2, the bounds of outputs.
    if (index >= lowPassOutput && index <= highPassOutput)
        outputIndex = index;
}

float qfsp_filter_state_variable::processSample (float x)
{
    const float v3 = x - ic2eq;
    const float v1 = (a1 * ic1eq) + (a2 * v3);
    const float v2 = (ic2eq + (a2 * ic1eq)) + (a3 * v3);
    // Each state becomes 2 v - state, the trapezoidal integrator update.
    ic1eq = (2.0f * v1) - ic1eq;
    ic2eq = (2.0f * v2) - ic2eq;
    outputs[lowPassOutput] = v2;
    outputs[bandPassOutput] = v1;
    // The high-pass is what remains of x after the damped band-pass and the low-pass.
    outputs[highPassOutput] = (x - (damping * v1)) - v2;
    return outputs[static_cast<std::size_t> (outputIndex)];
}
