/*
 * Describes the adapter's fixed ports to the host: two stereo inputs and one stereo output, with
 * input and output 0 as the main in-place pair.
 */
#include "plugin/clap/ClapAudioPorts.h"

namespace ClapAudioPorts
{
uint32_t count (bool isInput) noexcept { return isInput ? 2u : 1u; }

bool get (const juce::AudioProcessor& processor, uint32_t index, bool isInput, clap_audio_port_info_t& info)
{
    const auto* bus = processor.getBus (isInput, static_cast<int> (index));

    // Fails for an index beyond the count or a bus the processor does not have.
    if (index >= count (isInput) || bus == nullptr)
        return false;

    const auto isMain = index == mainPortId;

    info = {};
    info.id = index;
    // copyToUTF8 cuts a long bus name to fit the fixed name buffer.
    bus->getName().copyToUTF8 (info.name, sizeof (info.name));
    info.flags = isMain ? static_cast<uint32_t> (CLAP_AUDIO_PORT_IS_MAIN) : 0u;
    info.channel_count = channelsPerPort;
    info.port_type = CLAP_PORT_STEREO;
    // Main input and output share id 0, so each names the other; the sidechain has no pair.
    info.in_place_pair = isMain ? mainPortId : CLAP_INVALID_ID;
    return true;
}

juce::AudioProcessor::BusesLayout makeBusesLayout()
{
    juce::AudioProcessor::BusesLayout layout;
    // Two stereo input buses, main then sidechain, matching port ids 0 and 1.
    layout.inputBuses.add (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    return layout;
}
} // namespace ClapAudioPorts
