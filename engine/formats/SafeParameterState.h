#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace qf
{
// Turns a stored "Parameters" element (any letter case) into a state of the tree's type for
// the parameter tree's replaceState. Every value that names a parameter of the tree is made
// safe before it can reach the audio: a value that is not a finite number becomes the
// parameter's default, one outside the range is limited to it, and each is kept as the
// parameter will hold it (on its step, a switch 0 or 1, never -0), so that the state saves
// back what the parameter holds. Entries for other ids, repeated ids and further attributes
// are dropped. The type comes from the caller, never from the tree's state, which another
// thread may be replacing meanwhile.
juce::ValueTree makeSafeParameterState (const juce::XmlElement& parametersElement,
                                        const juce::AudioProcessorValueTreeState& parameters, const juce::Identifier& stateType);
} // namespace qf
