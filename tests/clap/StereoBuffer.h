#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// Two channels of audio that a test hands to a plug-in or gets back from it.
struct StereoBuffer
{
    explicit StereoBuffer (uint32_t frames, float value = 0.0f)
        : left (frames, value)
        , right (frames, value)
    {
    }

    uint32_t getNumFrames() const noexcept { return static_cast<uint32_t> (left.size()); }
    std::array<float*, 2> getPointers() noexcept { return { left.data(), right.data() }; }

    // A stereo sine (the right side half a radian ahead) from the given frame of a signal.
    void fillWithSine (uint64_t firstFrame, double sampleRate, float amplitude, double frequency)
    {
        for (uint32_t i = 0; i < getNumFrames(); ++i)
        {
            const auto phase = 2.0 * M_PI * frequency * static_cast<double> (firstFrame + i) / sampleRate;
            left[i] = amplitude * static_cast<float> (std::sin (phase));
            right[i] = amplitude * static_cast<float> (std::sin (phase + 0.5));
        }
    }

    std::vector<float> left, right;
};
