/*
 * Stores a download's progress and outcome in atomics that the message thread polls. succeeded is
 * written before done, so a reader that sees done also sees the result.
 */
#include "presets/browser/qf_PresetManagerDownloadListener.h"

void qf_PresetManagerDownloadListener::finished (juce::URL::DownloadTask*, bool success)
{
    succeeded = success;
    done = true;
}

void qf_PresetManagerDownloadListener::progress (juce::URL::DownloadTask*, juce::int64 bytesDownloaded, juce::int64 totalLength)
{
    // For example, 512 of 2048 bytes gives 0.25.
    if (totalLength > 0)
        fraction = juce::jlimit (0.0f, 1.0f, static_cast<float> (bytesDownloaded) / static_cast<float> (totalLength));
}
