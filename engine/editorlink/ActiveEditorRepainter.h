#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Repaints a processor's active editor on the message thread, whichever thread asks.
class ActiveEditorRepainter final : private juce::AsyncUpdater
{
public:
    explicit ActiveEditorRepainter (juce::AudioProcessor& processorToWatch) noexcept
        : processor (processorToWatch)
    {
    }
    ~ActiveEditorRepainter() override { cancelPendingUpdate(); }

    // Any thread.
    void requestRepaint() { triggerAsyncUpdate(); }

private:
    // Message thread.
    void handleAsyncUpdate() override;

    juce::AudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE (ActiveEditorRepainter)
};
