/*
 * Keeps the current preset name under a spin lock and reports the plug-in format; nothing here
 * ever fills the program list, so hosts see exactly one program, numbered 0, named after the
 * current preset.
 */
#include "engine/qf_AudioProcessor.h"

qf_AudioProcessor::qf_AudioProcessor (const BusesProperties& buses)
    : juce::AudioProcessor (buses)
{
}

qf_AudioProcessor::~qf_AudioProcessor() = default;

juce::String qf_AudioProcessor::getCurrentPresetName() const
{
    const juce::SpinLock::ScopedLockType lock (presetNameLock);
    return currentPresetName;
}

// The name is stored as given, without cutting it to a maximum length.
void qf_AudioProcessor::setCurrentPresetName (const juce::String& name)
{
    // Release the old text outside the lock.
    auto replaced = name;
    {
        const juce::SpinLock::ScopedLockType lock (presetNameLock);
        std::swap (currentPresetName, replaced);
    }
}

juce::String qf_AudioProcessor::getPluginFormatName() const
{
    if (runsAsClap)
        return "CLAP";

    return juce::AudioProcessor::getWrapperTypeDescription (wrapperType);
}

int qf_AudioProcessor::getNumPrograms()
{
    const juce::SpinLock::ScopedLockType lock (programListLock);
    return juce::jmax (1, programList.size());
}

int qf_AudioProcessor::getCurrentProgram()
{
    const juce::SpinLock::ScopedLockType lock (programListLock);
    const auto index = currentProgramIndex.load();
    // With the list empty this is always 0: a negative index gives 0, and any other is clamped to
    // jmax (0, -1).
    return index < 0 ? 0 : juce::jmin (index, juce::jmax (0, programList.size() - 1));
}

// Program changes from the host are ignored.
void qf_AudioProcessor::setCurrentProgram (int) {}

const juce::String qf_AudioProcessor::getProgramName (int)
{
    return getCurrentPresetName();
}

void qf_AudioProcessor::scanProgramFolder (const juce::File&) {}

juce::String qf_AudioProcessor::fetchPresetName (const juce::File& file)
{
    return file.getFileNameWithoutExtension();
}
