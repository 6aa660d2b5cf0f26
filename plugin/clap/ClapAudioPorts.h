#pragma once

#include <clap/ext/audio-ports.h>
#include <juce_audio_processors/juce_audio_processors.h>

// The ports the adapter offers: the main stereo input and output as an in-place pair, and
// the stereo sidechain as a second input, named after the processor's buses. Main thread.
namespace ClapAudioPorts
{
inline constexpr uint32_t mainPortId = 0;
inline constexpr uint32_t sidechainPortId = 1;
inline constexpr uint32_t channelsPerPort = 2;

uint32_t count (bool isInput) noexcept;
bool get (const juce::AudioProcessor& processor, uint32_t index, bool isInput, clap_audio_port_info_t& info);

// The layout activate gives the processor: the same ports with the sidechain switched on.
juce::AudioProcessor::BusesLayout makeBusesLayout();
} // namespace ClapAudioPorts
