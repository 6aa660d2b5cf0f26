/*
 * A four-stage resonant ladder low-pass computed in double. Each sample forms a drive from the
 * input and the fed-back last stage output, bounds it, scales it, and passes it through four
 * identical one-pole stages, each with a 0.3 feed-forward of its previous input.
 */
#include "qfsp_filter_ladder.h"

#include <algorithm>
#include <cstddef>

qfsp_filter_ladder::qfsp_filter_ladder()
{
    // q must be set before updateCoefficients, because feedback is computed from it.
    q = 0.0f;
    qfsp_filter_ladder::updateCoefficients();
}

void qfsp_filter_ladder::reset()
{
    stageInput.fill (0.0);
    stageOutput.fill (0.0);
}

void qfsp_filter_ladder::updateCoefficients()
{
    // n is the frequency relative to half the sample rate; p is n times 1.16.
    n = (2.0 * frequency) * inverseSampleRate;
    p = n * 1.16;
    oneMinusP = 1.0 - p;
    p4 = (p * p) * (p * p);
    feedback = (1.0 - ((0.15 * p) * p)) * q;
}

void qfsp_filter_ladder::setResonance (float r)
{
    // Worked example: r = 10 gives q = 4.
    q = (r * 0.1f) * 4.0f;
    feedback = (1.0 - ((static_cast<double> (0.15f) * p) * p)) * q;
}

float qfsp_filter_ladder::processSample (float x)
{
    const double in = x;
    double u = (in - (feedback * stageOutput[3])) + ((1.0 + (0.75 * q)) * in);
    // Bounding the driven input keeps the resonant loop from running away.
    u = std::clamp (u, -0.99, 0.99);
    // 0.35013 = 1 / 1.3^4 undoes the DC gain of the four stage zeros.
    u = (u + offset) * (p4 * 0.35013);
    // The offset changes sign on every sample.
    offset = -offset;

    for (std::size_t k = 0; k < stageOutput.size(); ++k)
    {
        const double stageIn = (k == 0) ? u : stageOutput[k - 1];
        // Each stage: its new input, plus 0.3 times its previous input, plus (1 - p) times its own
        // last output.
        stageOutput[k] = (stageIn + (0.3 * stageInput[k])) + (oneMinusP * stageOutput[k]);
        stageInput[k] = stageIn;
    }
    return static_cast<float> (stageOutput[3]);
}
