/*
 * Tunes a ladder from the frequency. updateCoefficients turns the frequency into n and then the
 * pole value p. It then calls setQ, which reads the table at p and scales the entry by q to give
 * the feedback k. Because setQ reads p, any change to frequency or sample rate must go through
 * updateCoefficients before k is right again.
 */
#include "qfsp_filter_ladder_tuned.h"

#include <algorithm>
#include <cmath>

// Read only through setQ, which interpolates linearly at position p * 99.
const std::array<float, 100> qfsp_filter_ladder_tuned::compensationTable = {
    0.448883f, 0.445892f, 0.442932f, 0.440033f, 0.437169f, 0.434348f, 0.431566f, 0.428823f, 0.426115f, 0.423441f,
    0.420801f, 0.418192f, 0.415613f, 0.413063f, 0.41054f,  0.408044f, 0.405573f, 0.403126f, 0.400702f, 0.398301f,
    0.39592f,  0.39356f,  0.39122f,  0.388898f, 0.386595f, 0.384309f, 0.382039f, 0.379787f, 0.377549f, 0.375328f,
    0.373121f, 0.370928f, 0.36875f,  0.366585f, 0.364434f, 0.362296f, 0.360171f, 0.358059f, 0.35596f,  0.353873f,
    0.351799f, 0.349737f, 0.347687f, 0.34565f,  0.343625f, 0.341612f, 0.339612f, 0.337624f, 0.335649f, 0.333686f,
    0.331736f, 0.329798f, 0.327874f, 0.325962f, 0.324064f, 0.322179f, 0.320308f, 0.31845f,  0.316607f, 0.314777f,
    0.312961f, 0.31116f,  0.309373f, 0.307601f, 0.305844f, 0.304101f, 0.302374f, 0.300662f, 0.298966f, 0.297285f,
    0.295619f, 0.293969f, 0.292335f, 0.290717f, 0.289114f, 0.287528f, 0.285957f, 0.284402f, 0.282862f, 0.281339f,
    0.279831f, 0.278338f, 0.276861f, 0.275398f, 0.273951f, 0.272518f, 0.271099f, 0.269694f, 0.268303f, 0.266926f,
    0.26556f,  0.264208f, 0.262866f, 0.261536f, 0.260217f, 0.258911f, 0.257599f, 0.256317f, 0.255035f, 0.25375f,
};

qfsp_filter_ladder_tuned::qfsp_filter_ladder_tuned()
{
    // q starts at 0, so the first setQ leaves k at 0.
    q = 0.0f;
    qfsp_filter_ladder_tuned::updateCoefficients();
}

void qfsp_filter_ladder_tuned::setFrequency (float f)
{
    frequency = f;
    updateCoefficients();
}

void qfsp_filter_ladder_tuned::updateCoefficients()
{
    // n is the frequency relative to Nyquist: 11025 Hz at 44100 Hz gives n = 0.5.
    n = (2.0f * frequency) * inverseSampleRate;
    // At n = 0.5 the cubic gives about -0.0867 - 0.1488 + 1.6469 - 1.0072 = 0.404.
    p = (((-0.69346f * ((n * n) * n)) - (0.59515f * (n * n))) + (3.2937f * n)) - 1.0072f;
    qfsp_filter_ladder_tuned::setQ (q);
}

void qfsp_filter_ladder_tuned::setQ (float v)
{
    q = v;
    // The cubic leaves 0..1 at low frequencies (and gives NaN for a zero
    // sample rate): hold the position at the table's ends, NaN included.
    const float last = static_cast<float> (compensationTable.size() - 1);
    // With p = 0.404 the position is about 40.01, so setQ blends entries 40 and 41 with w of about
    // 0.01.
    float position = p * last;
    if (! (position > 0.0f))
        position = 0.0f;
    else if (position > last)
        position = last;
    // At the last entry the interpolation weight becomes 1, so the entry
    // past the end is never needed.
    const float index = std::min (std::floor (position), last - 1.0f);
    const float w = position - index;
    const auto i = static_cast<std::size_t> (index);
    // k is linear in v, so q 0 always gives k 0 whatever p is.
    k = (((1.0f - w) * compensationTable[i]) + (w * compensationTable[i + 1])) * v;
}
