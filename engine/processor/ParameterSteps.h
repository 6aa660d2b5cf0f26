#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qf
{
// Puts every ranged parameter of the processor exactly onto the step its value reads as,
// telling the host of each one that moves. A host may leave a parameter between its steps
// (a switch at 0.434 reads off); a loaded state with that same value is no change to the
// parameter tree, which would then leave the host reading 0.434 instead of the loaded 0.
void snapParametersToTheirSteps (juce::AudioProcessor& processor);
} // namespace qf
