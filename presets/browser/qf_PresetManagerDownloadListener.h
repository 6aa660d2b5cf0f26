#pragma once

#include <juce_core/juce_core.h>

#include <atomic>

// Hands a download's progress from the transfer's thread to the message thread.
class qf_PresetManagerDownloadListener final : public juce::URL::DownloadTaskListener
{
public:
    // Download thread, once the transfer has ended, well or not.
    void finished (juce::URL::DownloadTask* task, bool success) override;

    // Download thread, between blocks. A total that is not known leaves the fraction alone.
    void progress (juce::URL::DownloadTask* task, juce::int64 bytesDownloaded, juce::int64 totalLength) override;

    std::atomic<float> fraction { 0.0f };
    std::atomic<bool> done { false };
    std::atomic<bool> succeeded { false };
};
