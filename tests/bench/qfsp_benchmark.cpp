#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "dsp/qfsp_multiband_updown.h"

namespace
{
constexpr float sampleRate = 48000.0f;

// Two seconds of a music-like test signal: a bass line, a few partials in the
// mids, a slow amplitude swell and some broadband noise, made before timing.
const std::vector<float>& musicLikeSignal()
{
    static const std::vector<float> signal = []
    {
        std::vector<float> s (static_cast<std::size_t> (2.0f * sampleRate));
        std::mt19937 random (1234);
        std::normal_distribution<float> noise (0.0f, 0.02f);
        const double step = 6.283185307179586 / sampleRate;
        for (std::size_t i = 0; i < s.size(); ++i)
        {
            const double n = static_cast<double> (i);
            const double swell = 0.6 + 0.4 * std::sin (step * 0.5 * n);
            const double tone = 0.35 * std::sin (step * 55.0 * n) + 0.2 * std::sin (step * 220.0 * n) +
                                0.12 * std::sin (step * 660.0 * n) + 0.08 * std::sin (step * 1870.0 * n) +
                                0.05 * std::sin (step * 5400.0 * n);
            s[i] = static_cast<float> (swell * tone) + noise (random);
        }
        return s;
    }();
    return signal;
}

void reportPerSample (benchmark::State& state, std::size_t samplesPerIteration)
{
    const double samples = static_cast<double> (state.iterations()) * static_cast<double> (samplesPerIteration);
    state.SetItemsProcessed (static_cast<int64_t> (samples));
    // Inverted rate: seconds per sample, shown with an SI prefix (n = ns).
    state.counters["ns_per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void multibandProcessSample (benchmark::State& state)
{
    const std::vector<float>& input = musicLikeSignal();
    qfsp_multiband_updown processor;
    processor.setSampleRate (sampleRate);
    processor.reset();
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const float x : input)
            sum += processor.processSample (x);
        benchmark::DoNotOptimize (sum);
    }
    reportPerSample (state, input.size());
}

// The same with the per-sample parameter writes that the plug-in makes
// before each call (time constants recomputed for every band).
void multibandWithParameterWrites (benchmark::State& state)
{
    const std::vector<float>& input = musicLikeSignal();
    qfsp_multiband_updown processor;
    processor.setSampleRate (sampleRate);
    processor.reset();
    qfsp_updown_band_compressor* const bands[] = { &processor.lowBand, &processor.midBand, &processor.highBand };
    for (auto _ : state)
    {
        float sum = 0.0f;
        for (const float x : input)
        {
            for (qfsp_updown_band_compressor* band : bands)
            {
                band->amount = 1.0f;
                band->timeScale = 1.0f;
                band->updateTimeConstants();
                band->downAmount = 1.0f;
                band->upAmount = 1.0f;
            }
            sum += processor.processSample (x);
        }
        benchmark::DoNotOptimize (sum);
    }
    reportPerSample (state, input.size());
}
} // namespace

BENCHMARK (multibandProcessSample)->Unit (benchmark::kMillisecond);
BENCHMARK (multibandWithParameterWrites)->Unit (benchmark::kMillisecond);
