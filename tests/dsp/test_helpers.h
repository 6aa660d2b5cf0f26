#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

namespace qfsp_test
{
constexpr double twoPi = 6.283185307179586;

// Hides a value from the optimiser, so that a math function applied to it
// runs in the C library like it does inside the blocks, instead of being
// folded by the compiler with a possibly different last bit.
template <typename T>
T opaque (T value)
{
    volatile T hidden = value;
    return hidden;
}

// Steady-state gain of a processor at one frequency: a sine of the given
// amplitude is run through settleSamples first, then the amplitude of the
// output over measureSamples is found by a least-squares fit of a sine and
// a cosine at that frequency (exact for a pure tone, whatever the window).
inline double sineGain (const std::function<float (float)>& process, double frequency, double sampleRate, double amplitude = 0.25,
                        std::size_t settleSamples = 96000, std::size_t measureSamples = 48000)
{
    const double step = twoPi * frequency / sampleRate;
    std::size_t n = 0;
    for (; n < settleSamples; ++n)
        process (static_cast<float> (amplitude * std::sin (step * static_cast<double> (n))));

    double ss = 0.0, sc = 0.0, cc = 0.0, ys = 0.0, yc = 0.0;
    for (std::size_t i = 0; i < measureSamples; ++i, ++n)
    {
        const double phase = step * static_cast<double> (n);
        const double s = std::sin (phase);
        const double c = std::cos (phase);
        const double y = process (static_cast<float> (amplitude * s));
        ss += s * s;
        sc += s * c;
        cc += c * c;
        ys += y * s;
        yc += y * c;
    }
    const double det = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / det;
    const double b = (yc * ss - ys * sc) / det;
    return std::sqrt (a * a + b * b) / amplitude;
}

inline double toDb (double gain) { return 20.0 * std::log10 (gain); }
} // namespace qfsp_test
