#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The about view's texts, built once when the view opens. Every line ends with CR LF.
namespace AboutTexts
{
// Version, description, authors and the notice of rights.
juce::String createCredits();

// Plug-in format, host, operating system, device and processor model.
juce::String createSystemInfo (const juce::AudioProcessor& processor);

// The support mail's body: product, version and the system information, then a prompt.
juce::String createMailBody (const juce::String& systemInfo);

// The support mail's subject.
juce::String createMailSubject();
} // namespace AboutTexts
