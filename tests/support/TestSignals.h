#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace TestSignals
{
// A music-like signal: a few partials over a low fundamental with a slow pumping
// envelope and some noise, different on every channel. startSample continues it
// across blocks.
void fillMusicLike (juce::AudioBuffer<float>& buffer, int firstChannel, int numChannels, int64_t startSample, double sampleRate,
                    float level = 0.5f);

// Short loud bursts, for driving a sidechain.
void fillBursts (juce::AudioBuffer<float>& buffer, int firstChannel, int numChannels, int64_t startSample, double sampleRate);
} // namespace TestSignals
