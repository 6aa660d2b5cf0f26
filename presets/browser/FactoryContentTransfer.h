#pragma once

#include "engine/formats/ZipArchiveCheck.h"

#include <juce_core/juce_core.h>

// How much and how long a factory content transfer may take.
struct FactoryDownloadLimits
{
    // What an import takes: a larger archive would be refused before it is unpacked.
    juce::int64 maxBytes = qf::ZipArchiveLimits {}.maxArchiveBytes;

    // For the connection and the reply's headers, and for every wait for more data.
    int connectionTimeoutMilliseconds = 15000;

    // All of it, start to end: the whole allowed size still arrives over a 2 Mbit/s line.
    int totalMilliseconds = 300000;
};

// Fetches one address into a file on its own thread, within the limits: a reply that is
// no success, announces or sends more than the limit, stalls or takes too long ends it as
// a failure, with no more than the limit written. The listener hears progress and the end
// on that thread (its task argument is null). Deleting the object cancels the transfer and
// waits for the thread, which a cancel wakes from the connection and every wait for data.
class FactoryContentTransfer final : private juce::Thread
{
public:
    FactoryContentTransfer (const juce::URL& address, const juce::File& target, const FactoryDownloadLimits& limits,
                            juce::URL::DownloadTaskListener& listener);
    ~FactoryContentTransfer() override;

    void start();

    // Message thread: stops a transfer that has run past its time.
    void cancelIfOverdue();

private:
    void run() override;
    bool fetch();
    bool copyBody (juce::FileOutputStream& out);
    bool isOverdue() const noexcept;

    const juce::File target;
    const FactoryDownloadLimits limits;
    juce::URL::DownloadTaskListener& listener;
    juce::WebInputStream stream;
    juce::uint32 startedAt = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FactoryContentTransfer)
};
