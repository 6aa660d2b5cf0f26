#include "engine/processor/ParameterSteps.h"

namespace qf
{
void snapParametersToTheirSteps (juce::AudioProcessor& processor)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr)
            continue;

        const auto value = ranged->getValue();
        const auto onStep = ranged->convertTo0to1 (ranged->convertFrom0to1 (value));

        // The step reads as the same value, so the tree and the audio path see no change.
        if (onStep != value)
            ranged->setValueNotifyingHost (onStep);
    }
}
} // namespace qf
