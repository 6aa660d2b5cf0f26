/*
 * The default block passes samples through unchanged; processBlock calls the virtual processSample
 * per sample, so kinds override only that.
 */
#include "qfsp_block.h"

qfsp_block::~qfsp_block() = default;

void qfsp_block::reset() {}

void qfsp_block::setSampleRate (float sr)
{
    sampleRate = sr;
    inverseSampleRate = 1.0f / sr;
    // At 48000 Hz this is 48.
    samplesPerMs = sr * 0.001f;
}

void qfsp_block::prepare() {}

float qfsp_block::processSample (float x) { return x; }

void qfsp_block::processBlock (const float* input, float* output, int count)
{
    for (int i = 0; i < count; ++i)
        output[i] = processSample (input[i]);
}

void qfsp_block::setBypass (bool /*on*/) {}
