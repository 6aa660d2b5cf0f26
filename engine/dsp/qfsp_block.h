#pragma once

// Root of the library's sample-by-sample processors. Every kind keeps the
// same virtual slot order so that blocks can be driven through this base.
class qfsp_block
{
public:
    qfsp_block() = default;
    qfsp_block (const qfsp_block&) = default;
    qfsp_block& operator= (const qfsp_block&) = default;
    virtual ~qfsp_block();

    virtual void reset();
    virtual void setSampleRate (float sr);
    // Hook for work ahead of the first sample; no kind needs it so far.
    virtual void prepare();
    virtual float processSample (float x);
    // input and output may be the same array; a count <= 0 does nothing.
    virtual void processBlock (const float* input, float* output, int count);
    virtual void setBypass (bool on);

    float sampleRate = 44100.0f;
    float inverseSampleRate = 1.0f / 44100.0f;
    float samplesPerMs = 44100.0f * 0.001f;
};
