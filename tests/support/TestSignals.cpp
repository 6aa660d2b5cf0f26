/*
 * Generates repeatable test audio. The tones and bursts depend only on the absolute position
 * startSample + i, the channel and the rate, so consecutive blocks join smoothly, while the noise
 * is reseeded from the channel and the block start on each call.
 */
#include "tests/support/TestSignals.h"

#include <cmath>

namespace TestSignals
{
void fillMusicLike (juce::AudioBuffer<float>& buffer, int firstChannel, int numChannels, int64_t startSample, double sampleRate,
                    float level)
{
    constexpr double partials[] = { 55.0, 110.0, 220.0, 440.0, 1250.0, 3300.0, 7100.0 };
    constexpr double twoPi = 6.283185307179586;

    for (int channel = firstChannel; channel < firstChannel + numChannels; ++channel)
    {
        juce::Random noise (1234 + channel + startSample);

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto t = static_cast<double> (startSample + i) / sampleRate;
            // The envelope swings between 0.1 and 1.0 twice a second, and its phase is offset by
            // the channel number in radians.
            const auto envelope = 0.55 + 0.45 * std::sin (twoPi * 2.0 * t + channel);
            double value = 0.0;

            for (size_t k = 0; k < std::size (partials); ++k)
                value += std::sin (twoPi * partials[k] * (1.0 + 0.001 * channel) * t) / static_cast<double> (k + 1);

            value = value * 0.35 * envelope + 0.05 * (noise.nextDouble() - 0.5);
            buffer.setSample (channel, i, level * static_cast<float> (value));
        }
    }
}

void fillBursts (juce::AudioBuffer<float>& buffer, int firstChannel, int numChannels, int64_t startSample, double sampleRate)
{
    // At 48000 Hz a burst is 2400 samples: positions 0–2399 sound, 2400–7199 are silent, and 7200
    // starts the next burst.
    const auto burstLength = static_cast<int64_t> (sampleRate * 0.05);

    for (int channel = firstChannel; channel < firstChannel + numChannels; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto position = startSample + i;
            const auto inBurst = (position / burstLength) % 3 == 0;
            buffer.setSample (channel, i, inBurst ? 0.9f * std::sin (0.07f * static_cast<float> (position)) : 0.0f);
        }
}
} // namespace TestSignals
