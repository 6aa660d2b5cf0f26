#pragma once

#include "presets/browser/PresetBrowserColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The small panel that shows a factory content download's progress over the browser.
// Message thread only.
class qf_PresetManagerDownloadPanel final : public juce::Component
{
public:
    explicit qf_PresetManagerDownloadPanel (const PresetBrowserColours& browserColours);

    void setUnit (float newUnit) noexcept { unit = newUnit; }

    // "Downloading" gains the percentage, or becomes "Unarchiving" once finished. The
    // fraction is kept within 0..1 (a server that names no length reports none).
    void setStatus (const juce::String& text, float newFraction, bool finished);

    const juce::String& getStatusText() const noexcept { return statusText; }
    float getFraction() const noexcept { return fraction; }

    void paint (juce::Graphics& g) override;

private:
    const PresetBrowserColours& colours;
    float unit = 9.0f;
    juce::String statusText { "CONTACTING SERVER" };
    float fraction = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (qf_PresetManagerDownloadPanel)
};
